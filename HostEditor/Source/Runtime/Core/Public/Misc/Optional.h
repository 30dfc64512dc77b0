#pragma once

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

#include <new>

/** A value that may be unset. */
template <typename OptionalType>
class TOptional
{
public:
	TOptional() = default;
	TOptional(const OptionalType& InValue) { Emplace(InValue); }
	TOptional(OptionalType&& InValue) { Emplace(MoveTemp(InValue)); }
	TOptional(const TOptional& Other)
	{
		if (Other.bIsSet)
		{
			Emplace(Other.GetValue());
		}
	}
	TOptional(TOptional&& Other)
	{
		if (Other.bIsSet)
		{
			Emplace(MoveTemp(Other.GetValue()));
		}
	}
	~TOptional() { Reset(); }
	TOptional& operator=(const TOptional& Other)
	{
		if (this != &Other)
		{
			Reset();
			if (Other.bIsSet)
			{
				Emplace(Other.GetValue());
			}
		}
		return *this;
	}
	TOptional& operator=(TOptional&& Other)
	{
		if (this != &Other)
		{
			Reset();
			if (Other.bIsSet)
			{
				Emplace(MoveTemp(Other.GetValue()));
			}
		}
		return *this;
	}
	TOptional& operator=(const OptionalType& InValue)
	{
		Reset();
		Emplace(InValue);
		return *this;
	}

	template <typename... ArgsType>
	OptionalType& Emplace(ArgsType&&... Args)
	{
		Reset();
		OptionalType* Value = new (Storage) OptionalType(Forward<ArgsType>(Args)...);
		bIsSet = true;
		return *Value;
	}
	void Reset()
	{
		if (bIsSet)
		{
			GetValue().~OptionalType();
			bIsSet = false;
		}
	}
	bool IsSet() const { return bIsSet; }
	explicit operator bool() const { return bIsSet; }
	OptionalType& GetValue()
	{
		check(bIsSet);
		return *reinterpret_cast<OptionalType*>(Storage);
	}
	const OptionalType& GetValue() const
	{
		check(bIsSet);
		return *reinterpret_cast<const OptionalType*>(Storage);
	}
	const OptionalType& Get(const OptionalType& DefaultValue) const { return bIsSet ? GetValue() : DefaultValue; }
	OptionalType* operator->() { return &GetValue(); }
	const OptionalType* operator->() const { return &GetValue(); }
	OptionalType& operator*() { return GetValue(); }
	const OptionalType& operator*() const { return GetValue(); }
	bool operator==(const TOptional& Other) const { return bIsSet == Other.bIsSet && (!bIsSet || GetValue() == Other.GetValue()); }
	bool operator!=(const TOptional& Other) const { return !(*this == Other); }

private:
	alignas(OptionalType) unsigned char Storage[sizeof(OptionalType)];
	bool bIsSet = false;
};
