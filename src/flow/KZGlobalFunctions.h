#pragma once
// Numbers as the player sees them: thousands separated by commas ("12,345,678").
#include <cstdint>
#include <string>

class KZGlobalFunctions {
public:
    static std::string GetModifiedNumberText(int num);
    static std::string GetModifiedNumberText(int64_t num);
};
