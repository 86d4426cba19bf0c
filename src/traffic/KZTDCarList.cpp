/*
 * Links and unlinks cars through pointers stored in the cars, with listOwner_ deciding which list
 * a car belongs to. Both adds accept only an ownerless car and Remove only one owned by this list,
 * so the ends, the links and the count change together.
 */
#include "traffic/KZTDCarList.h"

#include "traffic/KZTDCar.h"

bool KZTDCarList::Contains(const KZTDCar* car) const {
    return car != nullptr && car->listOwner_ == this;
}

bool KZTDCarList::AddFirst(KZTDCar* car) {
    // Relinking a car that still has an owner would overwrite links its neighbours rely on, so it
    // must be removed there first.
    if (car == nullptr || car->listOwner_ != nullptr) return false;
    car->listOwner_ = this;
    car->listPrevious_ = nullptr;
    car->listNext_ = first_;
    if (first_ != nullptr) first_->listPrevious_ = car;
    first_ = car;
    if (last_ == nullptr) last_ = car;
    ++count_;
    return true;
}

bool KZTDCarList::AddLast(KZTDCar* car) {
    if (car == nullptr || car->listOwner_ != nullptr) return false;
    car->listOwner_ = this;
    car->listNext_ = nullptr;
    car->listPrevious_ = last_;
    if (last_ != nullptr) last_->listNext_ = car;
    last_ = car;
    if (first_ == nullptr) first_ = car;
    ++count_;
    return true;
}

bool KZTDCarList::Remove(KZTDCar* car) {
    if (!Contains(car)) return false;
    if (car->listPrevious_ != nullptr)
        car->listPrevious_->listNext_ = car->listNext_;
    else
        first_ = car->listNext_;
    if (car->listNext_ != nullptr)
        car->listNext_->listPrevious_ = car->listPrevious_;
    else
        last_ = car->listPrevious_;
    car->listOwner_ = nullptr;
    // A walk that removes cars must fetch Next before Remove, because the links are gone
    // afterwards.
    car->listPrevious_ = car->listNext_ = nullptr;
    --count_;
    return true;
}

KZTDCar* KZTDCarList::RemoveFirst() {
    KZTDCar* car = first_;
    // On an empty list Remove refuses null, and null is returned.
    Remove(car);
    return car;
}

void KZTDCarList::Clear() {
    while (first_ != nullptr)
        RemoveFirst();
}

KZTDCar* KZTDCarList::Next(const KZTDCar* car) {
    return car != nullptr ? car->listNext_ : nullptr;
}

KZTDCar* KZTDCarList::Previous(const KZTDCar* car) {
    return car != nullptr ? car->listPrevious_ : nullptr;
}
