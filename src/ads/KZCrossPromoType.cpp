/*
 * Names each promoted type; a number outside the enum gives "Unknown", which keeps it distinct
 * from the real None.
 */
#include "ads/KZCrossPromoType.h"

const char* ToString(KZCrossPromoType type) {
    switch (type) {
        case KZCrossPromoType::None:
            return "None";
        case KZCrossPromoType::PromoGameA:
            return "PromoGameA";
        case KZCrossPromoType::PromoGameB:
            return "PromoGameB";
        case KZCrossPromoType::PromoGameC:
            return "PromoGameC";
        case KZCrossPromoType::End:
            return "End";
    }
    return "Unknown";
}
