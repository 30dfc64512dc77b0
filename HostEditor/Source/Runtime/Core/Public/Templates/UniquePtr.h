// A pointer that owns its object alone and deletes it when it goes.
#pragma once

#include "CoreTypes.h"

#include <utility>

template<typename T>
class TUniquePtr
{
public:
	TUniquePtr() = default;
	TUniquePtr(decltype(nullptr)) {}
	explicit TUniquePtr(T* InPtr)
		: Ptr(InPtr)
	{
	}
	TUniquePtr(TUniquePtr&& Other)
		: Ptr(Other.Release())
	{
	}
	template<typename OtherT>
	TUniquePtr(TUniquePtr<OtherT>&& Other)
		: Ptr(Other.Release())
	{
	}
	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;
	TUniquePtr& operator=(TUniquePtr&& Other)
	{
		if (this != &Other)
		{
			Reset(Other.Release());
		}
		return *this;
	}
	~TUniquePtr() { delete Ptr; }

	T* Get() const { return Ptr; }
	T* operator->() const { return Ptr; }
	T& operator*() const { return *Ptr; }
	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return Ptr != nullptr; }

	T* Release()
	{
		T* Result = Ptr;
		Ptr = nullptr;
		return Result;
	}
	void Reset(T* InPtr = nullptr)
	{
		T* Old = Ptr;
		Ptr = InPtr;
		delete Old;
	}

private:
	T* Ptr = nullptr;
};

template<typename T, typename... ArgTypes>
TUniquePtr<T> MakeUnique(ArgTypes&&... Args)
{
	return TUniquePtr<T>(new T(std::forward<ArgTypes>(Args)...));
}
