#pragma once
// Where the cloud chooser's two cards and its load button are, for the tests that tap them.
namespace cloud_chooser {

inline constexpr const char* ServerCard = "UI Container/Cloud Data Load Panel/Cards/Server Container";
inline constexpr const char* LocalCard = "UI Container/Cloud Data Load Panel/Cards/Local Container";
inline constexpr const char* LoadBtn = "UI Container/Cloud Data Load Panel/Load Btn";

}  // namespace cloud_chooser
