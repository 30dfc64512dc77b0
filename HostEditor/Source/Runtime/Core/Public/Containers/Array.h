// The engine's dynamic array, with its int32 indices and its operations, stored in a std::vector.
#pragma once

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

template <typename InElementType>
class TArray
{
	static_assert(!std::is_same<InElementType, bool>::value, "TArray<bool> is not supported by this host");

public:
	typedef InElementType ElementType;
	typedef int32 SizeType;

	TArray() = default;
	TArray(const TArray&) = default;
	TArray(TArray&& Other) noexcept
		: Data(MoveTemp(Other.Data))
	{
		Other.Data.clear();
	}
	TArray(std::initializer_list<ElementType> InitList)
		: Data(InitList)
	{
	}
	TArray(const ElementType* Ptr, int32 Count)
		: Data(Ptr, Ptr + Count)
	{
	}
	TArray& operator=(const TArray&) = default;
	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			Data = MoveTemp(Other.Data);
			Other.Data.clear();
		}
		return *this;
	}
	TArray& operator=(std::initializer_list<ElementType> InitList)
	{
		Data.assign(InitList);
		return *this;
	}

	FORCEINLINE int32 Num() const { return (int32)Data.size(); }
	FORCEINLINE bool IsEmpty() const { return Data.empty(); }
	FORCEINLINE int32 Max() const { return (int32)Data.capacity(); }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	FORCEINLINE ElementType* GetData() { return Data.data(); }
	FORCEINLINE const ElementType* GetData() const { return Data.data(); }
	FORCEINLINE uint32 GetTypeSize() const { return sizeof(ElementType); }

	FORCEINLINE ElementType& operator[](int32 Index)
	{
		RangeCheck(Index);
		return Data[Index];
	}
	FORCEINLINE const ElementType& operator[](int32 Index) const
	{
		RangeCheck(Index);
		return Data[Index];
	}
	ElementType& Last(int32 IndexFromTheEnd = 0) { return (*this)[Num() - IndexFromTheEnd - 1]; }
	const ElementType& Last(int32 IndexFromTheEnd = 0) const { return (*this)[Num() - IndexFromTheEnd - 1]; }
	ElementType& Top() { return Last(); }
	const ElementType& Top() const { return Last(); }

	ElementType Pop(bool bAllowShrinking = true)
	{
		RangeCheck(0);
		ElementType Result = MoveTemp(Data.back());
		Data.pop_back();
		return Result;
	}
	void Push(const ElementType& Item) { Add(Item); }
	void Push(ElementType&& Item) { Add(MoveTemp(Item)); }

	int32 Add(const ElementType& Item)
	{
		Data.push_back(Item);
		return Num() - 1;
	}
	int32 Add(ElementType&& Item)
	{
		Data.push_back(MoveTemp(Item));
		return Num() - 1;
	}
	ElementType& Add_GetRef(const ElementType& Item)
	{
		Data.push_back(Item);
		return Data.back();
	}
	template <typename... ArgsType>
	int32 Emplace(ArgsType&&... Args)
	{
		Data.emplace_back(Forward<ArgsType>(Args)...);
		return Num() - 1;
	}
	template <typename... ArgsType>
	ElementType& Emplace_GetRef(ArgsType&&... Args)
	{
		Data.emplace_back(Forward<ArgsType>(Args)...);
		return Data.back();
	}
	int32 AddUnique(const ElementType& Item)
	{
		const int32 Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(Item);
	}
	int32 AddDefaulted(int32 Count = 1)
	{
		const int32 Index = Num();
		Data.resize(Data.size() + Count);
		return Index;
	}
	ElementType& AddDefaulted_GetRef()
	{
		Data.emplace_back();
		return Data.back();
	}
	int32 AddZeroed(int32 Count = 1)
	{
		const int32 Index = Num();
		Data.resize(Data.size() + Count, ElementType());
		return Index;
	}
	void Append(const TArray& Source) { Data.insert(Data.end(), Source.Data.begin(), Source.Data.end()); }
	void Append(TArray&& Source)
	{
		Data.insert(Data.end(), std::make_move_iterator(Source.Data.begin()), std::make_move_iterator(Source.Data.end()));
		Source.Data.clear();
	}
	void Append(const ElementType* Ptr, int32 Count) { Data.insert(Data.end(), Ptr, Ptr + Count); }
	void Append(std::initializer_list<ElementType> InitList) { Data.insert(Data.end(), InitList); }
	TArray& operator+=(const TArray& Other)
	{
		Append(Other);
		return *this;
	}

	int32 Insert(const ElementType& Item, int32 Index)
	{
		check(Index >= 0 && Index <= Num());
		Data.insert(Data.begin() + Index, Item);
		return Index;
	}
	int32 Insert(ElementType&& Item, int32 Index)
	{
		check(Index >= 0 && Index <= Num());
		Data.insert(Data.begin() + Index, MoveTemp(Item));
		return Index;
	}
	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= Num());
		Data.erase(Data.begin() + Index, Data.begin() + Index + Count);
	}
	void RemoveAtSwap(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		for (int32 i = 0; i < Count; ++i)
		{
			RangeCheck(Index);
			std::swap(Data[Index], Data.back());
			Data.pop_back();
		}
	}
	int32 Remove(const ElementType& Item)
	{
		const int32 OldNum = Num();
		Data.erase(std::remove(Data.begin(), Data.end(), Item), Data.end());
		return OldNum - Num();
	}
	int32 RemoveSingle(const ElementType& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}
	template <typename Predicate>
	int32 RemoveAll(const Predicate& Pred)
	{
		const int32 OldNum = Num();
		Data.erase(std::remove_if(Data.begin(), Data.end(), Pred), Data.end());
		return OldNum - Num();
	}

	void Empty(int32 Slack = 0)
	{
		Data.clear();
		if (Slack > 0)
		{
			Data.reserve(Slack);
		}
		else
		{
			Data.shrink_to_fit();
		}
	}
	void Reset(int32 NewSize = 0)
	{
		Data.clear();
		Data.reserve(NewSize);
	}
	void Reserve(int32 Number) { Data.reserve(Number); }
	void Init(const ElementType& Element, int32 Number) { Data.assign(Number, Element); }
	void SetNum(int32 NewNum, bool bAllowShrinking = true) { Data.resize(NewNum); }
	void SetNumUninitialized(int32 NewNum, bool bAllowShrinking = true) { Data.resize(NewNum); }
	void SetNumZeroed(int32 NewNum, bool bAllowShrinking = true) { Data.resize(NewNum, ElementType()); }
	void Shrink() { Data.shrink_to_fit(); }

	int32 Find(const ElementType& Item) const
	{
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	bool Find(const ElementType& Item, int32& Index) const
	{
		Index = Find(Item);
		return Index != INDEX_NONE;
	}
	int32 FindLast(const ElementType& Item) const
	{
		for (int32 Index = Num() - 1; Index >= 0; --Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const
	{
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			if (Data[Index] == Key)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename Predicate>
	int32 IndexOfByPredicate(Predicate Pred) const
	{
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			if (Pred(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename KeyType>
	ElementType* FindByKey(const KeyType& Key)
	{
		const int32 Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? &Data[Index] : nullptr;
	}
	template <typename Predicate>
	ElementType* FindByPredicate(Predicate Pred)
	{
		const int32 Index = IndexOfByPredicate(Pred);
		return Index != INDEX_NONE ? &Data[Index] : nullptr;
	}
	template <typename Predicate>
	const ElementType* FindByPredicate(Predicate Pred) const
	{
		const int32 Index = IndexOfByPredicate(Pred);
		return Index != INDEX_NONE ? &Data[Index] : nullptr;
	}
	template <typename Predicate>
	TArray FilterByPredicate(Predicate Pred) const
	{
		TArray Result;
		for (const ElementType& Item : Data)
		{
			if (Pred(Item))
			{
				Result.Add(Item);
			}
		}
		return Result;
	}
	bool Contains(const ElementType& Item) const { return Find(Item) != INDEX_NONE; }
	template <typename Predicate>
	bool ContainsByPredicate(Predicate Pred) const { return IndexOfByPredicate(Pred) != INDEX_NONE; }

	/** Sorts with operator< or a predicate; like the engine's, not stable. */
	void Sort() { std::sort(Data.begin(), Data.end()); }
	template <typename Predicate>
	void Sort(const Predicate& Pred) { std::sort(Data.begin(), Data.end(), Pred); }
	void StableSort() { std::stable_sort(Data.begin(), Data.end()); }
	template <typename Predicate>
	void StableSort(const Predicate& Pred) { std::stable_sort(Data.begin(), Data.end(), Pred); }

	bool operator==(const TArray& Other) const { return Data == Other.Data; }
	bool operator!=(const TArray& Other) const { return !(*this == Other); }

	typedef typename std::vector<ElementType>::iterator RangedForIteratorType;
	typedef typename std::vector<ElementType>::const_iterator RangedForConstIteratorType;
	FORCEINLINE RangedForIteratorType begin() { return Data.begin(); }
	FORCEINLINE RangedForIteratorType end() { return Data.end(); }
	FORCEINLINE RangedForConstIteratorType begin() const { return Data.begin(); }
	FORCEINLINE RangedForConstIteratorType end() const { return Data.end(); }

private:
	FORCEINLINE void RangeCheck(int32 Index) const
	{
		checkf(Index >= 0 && Index < Num(), "Array index out of bounds");
	}

	std::vector<ElementType> Data;
};
