// The engine's hash set, in insertion order like TMap.
#pragma once

#include "Containers/Map.h"

template <typename InElementType>
class TSet
{
public:
	typedef InElementType ElementType;

	FORCEINLINE int32 Num() const { return Elements.Num(); }
	FORCEINLINE bool IsEmpty() const { return Elements.IsEmpty(); }
	void Add(const ElementType& Element, bool* bIsAlreadyInSetPtr = nullptr)
	{
		const bool bAlready = Elements.Contains(Element);
		if (bIsAlreadyInSetPtr)
		{
			*bIsAlreadyInSetPtr = bAlready;
		}
		if (!bAlready)
		{
			Elements.Add(Element, 0);
		}
	}
	bool Contains(const ElementType& Element) const { return Elements.Contains(Element); }
	const ElementType* Find(const ElementType& Element) const
	{
		for (const auto& Pair : Elements)
		{
			if (Pair.Key == Element)
			{
				return &Pair.Key;
			}
		}
		return nullptr;
	}
	int32 Remove(const ElementType& Element) { return Elements.Remove(Element); }
	void Empty() { Elements.Empty(); }
	void Reset() { Elements.Reset(); }
	TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		Elements.GetKeys(Result);
		return Result;
	}

	class TConstIterator
	{
	public:
		explicit TConstIterator(typename TMap<ElementType, uint8>::TConstIterator InIt)
			: It(InIt)
		{
		}
		TConstIterator& operator++()
		{
			++It;
			return *this;
		}
		bool operator!=(const TConstIterator& Other) const { return It != Other.It; }
		const ElementType& operator*() const { return It.Key(); }

	private:
		typename TMap<ElementType, uint8>::TConstIterator It;
	};
	TConstIterator begin() const { return TConstIterator(Elements.begin()); }
	TConstIterator end() const { return TConstIterator(Elements.end()); }

private:
	TMap<ElementType, uint8> Elements;
};
