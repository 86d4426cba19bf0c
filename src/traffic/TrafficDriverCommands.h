#pragma once
// The driver's traffic vocabulary:
//   get cars        every car on the road, oldest first:
//                   [{"lane":5,"nextLane":5,"x":3.25,"z":1.0,"speed":-4.0,"level":1,"class":"KZTDCar"}]
//                   ("speed": units per second along x, its sign the direction)
//   get coinValue   what the coin shown next (or on the road now) is worth
namespace rt {
class Driver;
}

void AddTrafficDriverCommands(rt::Driver& driver);
