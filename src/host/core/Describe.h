#pragma once
// What a component header needs to declare its registration, `static void describe(TypeBuilder<Self>& t);`,
// without the registry and the JSON library behind it: only the component's source file includes
// host/core/Registry.h, where the builder is defined.
namespace ly {

template <class C>
class TypeBuilder;

}  // namespace ly
