// A class reference limited to T and its subclasses.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

#include <type_traits>

template<class TClass>
class TSubclassOf
{
	template<class>
	friend class TSubclassOf;

public:
	typedef TClass ElementType;

	TSubclassOf()
		: Class(nullptr)
	{
	}
	TSubclassOf(std::nullptr_t)
		: Class(nullptr)
	{
	}
	/** Takes the class when it is TClass or derives from it; any other class leaves this null. */
	TSubclassOf(UClass* From)
		: Class(Filter(From))
	{
	}
	template<class U, class = typename std::enable_if<std::is_base_of<TClass, U>::value>::type>
	TSubclassOf(const TSubclassOf<U>& From)
		: Class(From.Class)
	{
	}
	TSubclassOf& operator=(UClass* From)
	{
		Class = Filter(From);
		return *this;
	}

	UClass* Get() const { return Class; }
	operator UClass*() const { return Class; }
	UClass* operator*() const { return Class; }
	UClass* operator->() const { return Class; }
	TClass* GetDefaultObject() const { return Class ? (TClass*)Class->GetDefaultObject() : nullptr; }

private:
	static UClass* Filter(UClass* From) { return From && From->IsChildOf(TClass::StaticClass()) ? From : nullptr; }

	UClass* Class;
};

template<class T>
FORCEINLINE uint32 GetTypeHash(const TSubclassOf<T>& SubclassOf)
{
	return GetTypeHash((const void*)SubclassOf.Get());
}
