#pragma once
// Registers the shop's and the sudden reward offer's scene types.
namespace rt {
class TypeRegistry;
}

void RegisterShopTypes(rt::TypeRegistry& registry);
