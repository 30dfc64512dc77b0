#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <tuple>

/** Key and value of a map element. */
template <typename KeyType, typename ValueType>
struct TPair
{
	KeyType Key;
	ValueType Value;

	TPair() = default;
	template <typename K, typename V>
	TPair(K&& InKey, V&& InValue)
		: Key(Forward<K>(InKey))
		, Value(Forward<V>(InValue))
	{
	}
	bool operator==(const TPair& Other) const { return Key == Other.Key && Value == Other.Value; }
	bool operator!=(const TPair& Other) const { return !(*this == Other); }
};

template <typename KeyType, typename ValueType>
using TTuplePair = TPair<KeyType, ValueType>;

template <typename... Types>
using TTuple = std::tuple<Types...>;

template <typename... Types>
FORCEINLINE TTuple<typename std::decay<Types>::type...> MakeTuple(Types&&... Args)
{
	return TTuple<typename std::decay<Types>::type...>(Forward<Types>(Args)...);
}
