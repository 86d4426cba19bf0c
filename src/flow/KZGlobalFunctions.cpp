#include "flow/KZGlobalFunctions.h"

namespace {
std::string ThreeDigits(int64_t group) {
    std::string digits = std::to_string(group);
    return std::string(3 - digits.size(), '0') + digits;
}

// Below a thousand (negatives included): plain digits. Then "a,bbb", then "a,bbb,ccc" where the
// leading group takes every remaining digit (2147483647 reads "2147,483,647").
std::string FormatGroups(int64_t num) {
    if (num < 1000) return std::to_string(num);
    if (num < 1000000) return std::to_string(num / 1000) + "," + ThreeDigits(num % 1000);
    return std::to_string(num / 1000000) + "," + ThreeDigits((num % 1000000) / 1000) + "," +
           ThreeDigits(num % 1000);
}
}  // namespace

std::string KZGlobalFunctions::GetModifiedNumberText(int num) {
    return FormatGroups(num);
}
std::string KZGlobalFunctions::GetModifiedNumberText(int64_t num) {
    return FormatGroups(num);
}
