#pragma once
// Registers the particle component and its enums for scene files:
//   {"type": "ParticleSystem", "duration": 1, "looping": false, "maxParticles": 40,
//    "rateOverTime": 0, "bursts": [[0, 40]], "startLifetimeMin": 0.4, "startLifetimeMax": 0.8,
//    "startColor": [1, 0.5, 0, 1], "startColorMax": [0.5, 0.5, 0.5, 1], "startColorRandom": true,
//    "shape": "Cone", "shapeAngle": 30, "simulationSpace": "World", "endAlpha": 0}
namespace rt {

class TypeRegistry;

void RegisterParticleTypes(TypeRegistry& registry);

}  // namespace rt
