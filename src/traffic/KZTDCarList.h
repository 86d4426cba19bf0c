#pragma once
// An ordered list of cars that allocates nothing: the links live in the cars themselves. A car
// is in at most one list at a time (a pool of its level or the cars on the road), so each car
// needs one pair of links. Adding at either end and removing anywhere take constant time.
class KZTDCar;

class KZTDCarList {
public:
    KZTDCarList() = default;
    KZTDCarList(const KZTDCarList&) = delete;
    KZTDCarList& operator=(const KZTDCarList&) = delete;

    KZTDCar* First() const { return first_; }
    KZTDCar* Last() const { return last_; }
    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    bool Contains(const KZTDCar* car) const;

    // A car already in a list (this or another) is refused and false returned.
    bool AddFirst(KZTDCar* car);
    bool AddLast(KZTDCar* car);
    // False when the car is not in this list.
    bool Remove(KZTDCar* car);
    KZTDCar* RemoveFirst();
    void Clear();

    // Walking: from the first (oldest) car on with Next, from the last (newest) back with Previous.
    static KZTDCar* Next(const KZTDCar* car);
    static KZTDCar* Previous(const KZTDCar* car);

private:
    KZTDCar* first_ = nullptr;
    KZTDCar* last_ = nullptr;
    int count_ = 0;
};
