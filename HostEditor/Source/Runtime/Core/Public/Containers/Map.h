// The engine's hash map. Elements live in a sparse array, so iteration follows insertion order and a
// removed element's slot is reused by the next addition, as the engine's TMap behaves.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"

#include <unordered_map>
#include <vector>

template <typename InKeyType, typename InValueType>
class TMap
{
public:
	typedef InKeyType KeyType;
	typedef InValueType ValueType;
	typedef TPair<KeyType, ValueType> ElementType;

private:
	struct FSlot
	{
		bool bValid = false;
		ElementType Pair;
	};
	struct FHasher
	{
		size_t operator()(const KeyType& Key) const { return GetTypeHash(Key); }
	};
	struct FEqual
	{
		bool operator()(const KeyType& A, const KeyType& B) const { return A == B; }
	};

	template <bool bConst>
	class TBaseIterator
	{
	public:
		typedef typename std::conditional<bConst, const TMap, TMap>::type MapType;
		typedef typename std::conditional<bConst, const ElementType, ElementType>::type PairType;

		TBaseIterator(MapType& InMap, int32 InIndex)
			: Map(&InMap)
			, Index(InIndex)
		{
			Skip();
		}
		TBaseIterator& operator++()
		{
			++Index;
			Skip();
			return *this;
		}
		explicit operator bool() const { return Index < (int32)Map->Slots.size(); }
		bool operator!() const { return !(bool)*this; }
		bool operator!=(const TBaseIterator& Other) const { return Index != Other.Index; }
		bool operator==(const TBaseIterator& Other) const { return Index == Other.Index; }
		PairType& operator*() const { return Map->Slots[Index].Pair; }
		PairType* operator->() const { return &Map->Slots[Index].Pair; }
		const KeyType& Key() const { return Map->Slots[Index].Pair.Key; }
		typename std::conditional<bConst, const ValueType&, ValueType&>::type Value() const { return Map->Slots[Index].Pair.Value; }

	protected:
		void Skip()
		{
			while (Index < (int32)Map->Slots.size() && !Map->Slots[Index].bValid)
			{
				++Index;
			}
		}
		MapType* Map;
		int32 Index;
	};

public:
	class TIterator : public TBaseIterator<false>
	{
	public:
		TIterator(TMap& InMap, int32 InIndex = 0)
			: TBaseIterator<false>(InMap, InIndex)
		{
		}
		/** Removes the current element; the iterator moves on with the next ++. */
		void RemoveCurrent() { this->Map->RemoveSlot(this->Index); }
	};
	typedef TBaseIterator<true> TConstIterator;

	TMap() = default;
	TMap(std::initializer_list<ElementType> InitList)
	{
		for (const ElementType& Element : InitList)
		{
			Add(Element.Key, Element.Value);
		}
	}

	FORCEINLINE int32 Num() const { return (int32)Index.size(); }
	FORCEINLINE bool IsEmpty() const { return Index.empty(); }

	template <typename K, typename V>
	ValueType& Emplace(K&& InKey, V&& InValue)
	{
		auto Found = Index.find(InKey);
		if (Found != Index.end())
		{
			Slots[Found->second].Pair.Value = Forward<V>(InValue);
			return Slots[Found->second].Pair.Value;
		}
		int32 SlotIndex;
		if (!FreeSlots.empty())
		{
			SlotIndex = FreeSlots.back();
			FreeSlots.pop_back();
		}
		else
		{
			SlotIndex = (int32)Slots.size();
			Slots.emplace_back();
		}
		FSlot& Slot = Slots[SlotIndex];
		Slot.bValid = true;
		Slot.Pair.Key = Forward<K>(InKey);
		Slot.Pair.Value = Forward<V>(InValue);
		Index.emplace(Slot.Pair.Key, SlotIndex);
		return Slot.Pair.Value;
	}
	ValueType& Add(const KeyType& InKey, const ValueType& InValue) { return Emplace(InKey, InValue); }
	ValueType& Add(const KeyType& InKey, ValueType&& InValue) { return Emplace(InKey, MoveTemp(InValue)); }
	ValueType& Add(KeyType&& InKey, ValueType&& InValue) { return Emplace(MoveTemp(InKey), MoveTemp(InValue)); }
	ValueType& Add(const KeyType& InKey) { return Emplace(InKey, ValueType()); }

	ValueType* Find(const KeyType& Key)
	{
		auto Found = Index.find(Key);
		return Found != Index.end() ? &Slots[Found->second].Pair.Value : nullptr;
	}
	const ValueType* Find(const KeyType& Key) const
	{
		auto Found = Index.find(Key);
		return Found != Index.end() ? &Slots[Found->second].Pair.Value : nullptr;
	}
	ValueType FindRef(const KeyType& Key) const
	{
		const ValueType* Found = Find(Key);
		return Found ? *Found : ValueType();
	}
	ValueType& FindOrAdd(const KeyType& Key)
	{
		ValueType* Found = Find(Key);
		return Found ? *Found : Emplace(Key, ValueType());
	}
	ValueType& FindChecked(const KeyType& Key)
	{
		ValueType* Found = Find(Key);
		check(Found);
		return *Found;
	}
	const ValueType& FindChecked(const KeyType& Key) const
	{
		const ValueType* Found = Find(Key);
		check(Found);
		return *Found;
	}
	const KeyType* FindKey(const ValueType& Value) const
	{
		for (const FSlot& Slot : Slots)
		{
			if (Slot.bValid && Slot.Pair.Value == Value)
			{
				return &Slot.Pair.Key;
			}
		}
		return nullptr;
	}
	bool Contains(const KeyType& Key) const { return Index.find(Key) != Index.end(); }
	ValueType& operator[](const KeyType& Key) { return FindChecked(Key); }
	const ValueType& operator[](const KeyType& Key) const { return FindChecked(Key); }

	int32 Remove(const KeyType& Key)
	{
		auto Found = Index.find(Key);
		if (Found == Index.end())
		{
			return 0;
		}
		RemoveSlot(Found->second);
		return 1;
	}
	bool RemoveAndCopyValue(const KeyType& Key, ValueType& OutRemovedValue)
	{
		ValueType* Found = Find(Key);
		if (!Found)
		{
			return false;
		}
		OutRemovedValue = MoveTemp(*Found);
		Remove(Key);
		return true;
	}
	void Empty(int32 ExpectedNumElements = 0)
	{
		Index.clear();
		Slots.clear();
		FreeSlots.clear();
		Slots.reserve(ExpectedNumElements);
	}
	void Reset() { Empty(); }
	void Reserve(int32 Number) { Slots.reserve(Number); }

	int32 GetKeys(TArray<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const FSlot& Slot : Slots)
		{
			if (Slot.bValid)
			{
				OutKeys.Add(Slot.Pair.Key);
			}
		}
		return OutKeys.Num();
	}
	void GenerateValueArray(TArray<ValueType>& OutValues) const
	{
		OutValues.Reset();
		for (const FSlot& Slot : Slots)
		{
			if (Slot.bValid)
			{
				OutValues.Add(Slot.Pair.Value);
			}
		}
	}

	/** Equal when both hold the same keys with equal values, in any order. */
	bool OrderIndependentCompareEqual(const TMap& Other) const
	{
		if (Num() != Other.Num())
		{
			return false;
		}
		for (const FSlot& Slot : Slots)
		{
			if (Slot.bValid)
			{
				const ValueType* OtherValue = Other.Find(Slot.Pair.Key);
				if (!OtherValue || !(*OtherValue == Slot.Pair.Value))
				{
					return false;
				}
			}
		}
		return true;
	}

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this, 0); }

	TIterator begin() { return TIterator(*this, 0); }
	TIterator end() { return TIterator(*this, (int32)Slots.size()); }
	TConstIterator begin() const { return TConstIterator(*this, 0); }
	TConstIterator end() const { return TConstIterator(*this, (int32)Slots.size()); }

private:
	void RemoveSlot(int32 SlotIndex)
	{
		FSlot& Slot = Slots[SlotIndex];
		Index.erase(Slot.Pair.Key);
		Slot.bValid = false;
		Slot.Pair = ElementType();
		FreeSlots.push_back(SlotIndex);
	}

	std::vector<FSlot> Slots;
	std::vector<int32> FreeSlots;
	std::unordered_map<KeyType, int32, FHasher, FEqual> Index;
};
