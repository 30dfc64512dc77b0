#pragma once

#include "CoreMinimal.h"

/**
 * What lists need to know of their item type: items are pointers of some kind, and a selection that
 * may be empty is held as the nullable form of that pointer.
 */
template<typename T>
struct TListTypeTraits
{
	static_assert(sizeof(T) == 0, "Lists take pointer item types: TSharedPtr, TSharedRef, TWeakPtr or a raw pointer");
};

template<typename T, ESPMode Mode>
struct TListTypeTraits<TSharedPtr<T, Mode>>
{
	typedef TSharedPtr<T, Mode> NullableType;
	static bool IsPtrValid(const NullableType& InPtr) { return InPtr.IsValid(); }
	static NullableType MakeNullPtr() { return nullptr; }
	static TSharedPtr<T, Mode> NullableItemTypeConvertToItemType(const NullableType& InPtr) { return InPtr; }
};

template<typename T, ESPMode Mode>
struct TListTypeTraits<TSharedRef<T, Mode>>
{
	typedef TSharedPtr<T, Mode> NullableType;
	static bool IsPtrValid(const NullableType& InPtr) { return InPtr.IsValid(); }
	static NullableType MakeNullPtr() { return nullptr; }
	static TSharedRef<T, Mode> NullableItemTypeConvertToItemType(const NullableType& InPtr) { return InPtr.ToSharedRef(); }
};

template<typename T, ESPMode Mode>
struct TListTypeTraits<TWeakPtr<T, Mode>>
{
	typedef TWeakPtr<T, Mode> NullableType;
	static bool IsPtrValid(const NullableType& InPtr) { return InPtr.IsValid(); }
	static NullableType MakeNullPtr() { return nullptr; }
	static TWeakPtr<T, Mode> NullableItemTypeConvertToItemType(const NullableType& InPtr) { return InPtr; }
};

template<typename T>
struct TListTypeTraits<T*>
{
	typedef T* NullableType;
	static bool IsPtrValid(NullableType InPtr) { return InPtr != nullptr; }
	static NullableType MakeNullPtr() { return nullptr; }
	static T* NullableItemTypeConvertToItemType(NullableType InPtr) { return InPtr; }
};
