// Single-cast and multicast delegates with the engine's binding kinds. A delegate bound through a
// weak reference (CreateSP, CreateUObject, CreateWeakLambda) is not bound any more once its owner is
// gone: IsBound is false and ExecuteIfBound does nothing. Payload arguments follow the call's.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Templates/SharedPointer.h"
#include "Templates/UnrealTemplate.h"

#include <functional>
#include <memory>
#include <type_traits>

class CORE_API FDelegateHandle
{
public:
	enum EGenerateNewHandleType
	{
		GenerateNewHandle
	};

	FDelegateHandle()
		: ID(0)
	{
	}
	explicit FDelegateHandle(EGenerateNewHandleType)
		: ID(GenerateNewID())
	{
	}
	bool IsValid() const { return ID != 0; }
	void Reset() { ID = 0; }
	bool operator==(const FDelegateHandle& Other) const { return ID == Other.ID; }
	bool operator!=(const FDelegateHandle& Other) const { return ID != Other.ID; }

private:
	static uint64 GenerateNewID();
	uint64 ID;
};

namespace DelegateInternals
{
	template <typename FuncType>
	struct TInstance;

	/** What a binding is: the call, whether its owner still exists, and the owner for lookups. */
	template <typename RetType, typename... ParamTypes>
	struct TInstance<RetType(ParamTypes...)>
	{
		std::function<RetType(ParamTypes...)> Call;
		std::function<bool()> IsAlive;
		const void* Object = nullptr;
		FDelegateHandle Handle{ FDelegateHandle::GenerateNewHandle };
	};
}

template <typename FuncType>
class TDelegate;

template <typename InRetValType, typename... ParamTypes>
class TDelegate<InRetValType(ParamTypes...)>
{
	typedef DelegateInternals::TInstance<InRetValType(ParamTypes...)> FInstance;

public:
	typedef InRetValType RetValType;
	typedef InRetValType TFuncType(ParamTypes...);

	template <typename UserClass, typename... VarTypes>
	using TMethodPtr = RetValType (UserClass::*)(ParamTypes..., VarTypes...);
	template <typename UserClass, typename... VarTypes>
	using TConstMethodPtr = RetValType (UserClass::*)(ParamTypes..., VarTypes...) const;
	template <typename... VarTypes>
	using TFuncPtr = RetValType (*)(ParamTypes..., VarTypes...);

	TDelegate() = default;
	TDelegate(std::nullptr_t) {}

	template <typename FuncPtrType, typename... VarTypes>
	static TDelegate CreateStatic(FuncPtrType InFunc, VarTypes... Vars)
	{
		return Make([InFunc, Vars...](ParamTypes... Params) mutable -> RetValType { return InFunc(Forward<ParamTypes>(Params)..., Vars...); }, nullptr, nullptr);
	}

	template <typename FunctorType, typename... VarTypes>
	static TDelegate CreateLambda(FunctorType&& InFunctor, VarTypes... Vars)
	{
		typename std::decay<FunctorType>::type Functor(Forward<FunctorType>(InFunctor));
		return Make([Functor, Vars...](ParamTypes... Params) mutable -> RetValType { return Functor(Forward<ParamTypes>(Params)..., Vars...); }, nullptr, nullptr);
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TDelegate CreateRaw(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		return Make([InUserObject, InFunc, Vars...](ParamTypes... Params) mutable -> RetValType { return (InUserObject->*InFunc)(Forward<ParamTypes>(Params)..., Vars...); }, nullptr, InUserObject);
	}

	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& InUserObjectRef, MethodType InFunc, VarTypes... Vars)
	{
		TWeakPtr<UserClass, Mode> Weak(InUserObjectRef);
		return Make(
			[Weak, InFunc, Vars...](ParamTypes... Params) mutable -> RetValType {
				// Kept alive for the length of the call.
				TSharedPtr<UserClass, Mode> Pinned = Weak.Pin();
				check(Pinned.IsValid());
				return (Pinned.Get()->*InFunc)(Forward<ParamTypes>(Params)..., Vars...);
			},
			[Weak]() { return Weak.IsValid(); }, &InUserObjectRef.Get());
	}

	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	static TDelegate CreateSP(const TSharedPtr<UserClass, Mode>& InUserObjectPtr, MethodType InFunc, VarTypes... Vars)
	{
		return CreateSP(InUserObjectPtr.ToSharedRef(), InFunc, Vars...);
	}

	/** Binds through the object's own shared reference (it must derive from TSharedFromThis). */
	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TDelegate CreateSP(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		return CreateSP(StaticCastSharedRef<UserClass>(InUserObject->AsShared()), InFunc, Vars...);
	}

	template <typename UserClass, ESPMode Mode, typename FunctorType, typename... VarTypes>
	static TDelegate CreateSPLambda(const TSharedRef<UserClass, Mode>& InUserObjectRef, FunctorType&& InFunctor, VarTypes... Vars)
	{
		TWeakPtr<UserClass, Mode> Weak(InUserObjectRef);
		typename std::decay<FunctorType>::type Functor(Forward<FunctorType>(InFunctor));
		return Make([Functor, Vars...](ParamTypes... Params) mutable -> RetValType { return Functor(Forward<ParamTypes>(Params)..., Vars...); },
			[Weak]() { return Weak.IsValid(); }, &InUserObjectRef.Get());
	}

	/** Binds to a UObject through a weak object pointer; needs the object system's headers. */
	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TDelegate CreateUObject(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		auto Weak = MakeWeakObjectPtr(InUserObject);
		return Make(
			[Weak, InFunc, Vars...](ParamTypes... Params) mutable -> RetValType {
				auto* Object = Weak.Get();
				check(Object);
				return (Object->*InFunc)(Forward<ParamTypes>(Params)..., Vars...);
			},
			[Weak]() { return Weak.IsValid(); }, InUserObject);
	}

	template <typename UserClass, typename FunctorType, typename... VarTypes>
	static TDelegate CreateWeakLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		auto Weak = MakeWeakObjectPtr(InUserObject);
		typename std::decay<FunctorType>::type Functor(Forward<FunctorType>(InFunctor));
		return Make([Functor, Vars...](ParamTypes... Params) mutable -> RetValType { return Functor(Forward<ParamTypes>(Params)..., Vars...); },
			[Weak]() { return Weak.IsValid(); }, InUserObject);
	}

	template <typename... ArgTypes>
	void BindStatic(ArgTypes&&... Args) { *this = CreateStatic(Forward<ArgTypes>(Args)...); }
	template <typename... ArgTypes>
	void BindLambda(ArgTypes&&... Args) { *this = CreateLambda(Forward<ArgTypes>(Args)...); }
	template <typename... ArgTypes>
	void BindRaw(ArgTypes&&... Args) { *this = CreateRaw(Forward<ArgTypes>(Args)...); }
	template <typename... ArgTypes>
	void BindSP(ArgTypes&&... Args) { *this = CreateSP(Forward<ArgTypes>(Args)...); }
	template <typename... ArgTypes>
	void BindSPLambda(ArgTypes&&... Args) { *this = CreateSPLambda(Forward<ArgTypes>(Args)...); }
	template <typename... ArgTypes>
	void BindUObject(ArgTypes&&... Args) { *this = CreateUObject(Forward<ArgTypes>(Args)...); }
	template <typename... ArgTypes>
	void BindWeakLambda(ArgTypes&&... Args) { *this = CreateWeakLambda(Forward<ArgTypes>(Args)...); }

	/** True when a binding exists and its owner, if held weakly, still exists. */
	FORCEINLINE bool IsBound() const { return Instance && (!Instance->IsAlive || Instance->IsAlive()); }
	FORCEINLINE bool IsBoundToObject(const void* InUserObject) const { return Instance && InUserObject && Instance->Object == InUserObject; }
	FORCEINLINE void Unbind() { Instance.reset(); }
	FORCEINLINE FDelegateHandle GetHandle() const { return Instance ? Instance->Handle : FDelegateHandle(); }

	RetValType Execute(ParamTypes... Params) const
	{
		checkf(IsBound(), "Execute called on an unbound delegate");
		// Keep the binding alive in case the call rebinds or clears this delegate.
		std::shared_ptr<const FInstance> Keep = Instance;
		return Keep->Call(Forward<ParamTypes>(Params)...);
	}

	template <typename R = RetValType>
	typename std::enable_if<std::is_void<R>::value, bool>::type ExecuteIfBound(ParamTypes... Params) const
	{
		if (!IsBound())
		{
			return false;
		}
		std::shared_ptr<const FInstance> Keep = Instance;
		Keep->Call(Forward<ParamTypes>(Params)...);
		return true;
	}

private:
	template <typename CallType>
	static TDelegate Make(CallType&& Call, std::function<bool()> IsAlive, const void* Object)
	{
		TDelegate Result;
		std::shared_ptr<FInstance> NewInstance = std::make_shared<FInstance>();
		NewInstance->Call = Forward<CallType>(Call);
		NewInstance->IsAlive = MoveTemp(IsAlive);
		NewInstance->Object = Object;
		Result.Instance = MoveTemp(NewInstance);
		return Result;
	}

	std::shared_ptr<const FInstance> Instance;
};

/** A list of delegates called together. */
template <typename FuncType>
class TMulticastDelegate;

template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
public:
	typedef TDelegate<void(ParamTypes...)> FDelegate;

	FDelegateHandle Add(const FDelegate& InNewDelegate)
	{
		if (!InNewDelegate.IsBound())
		{
			return FDelegateHandle();
		}
		Delegates.Add(InNewDelegate);
		return InNewDelegate.GetHandle();
	}
	template <typename... ArgTypes>
	FDelegateHandle AddStatic(ArgTypes&&... Args) { return Add(FDelegate::CreateStatic(Forward<ArgTypes>(Args)...)); }
	template <typename... ArgTypes>
	FDelegateHandle AddLambda(ArgTypes&&... Args) { return Add(FDelegate::CreateLambda(Forward<ArgTypes>(Args)...)); }
	template <typename... ArgTypes>
	FDelegateHandle AddRaw(ArgTypes&&... Args) { return Add(FDelegate::CreateRaw(Forward<ArgTypes>(Args)...)); }
	template <typename... ArgTypes>
	FDelegateHandle AddSP(ArgTypes&&... Args) { return Add(FDelegate::CreateSP(Forward<ArgTypes>(Args)...)); }
	template <typename... ArgTypes>
	FDelegateHandle AddUObject(ArgTypes&&... Args) { return Add(FDelegate::CreateUObject(Forward<ArgTypes>(Args)...)); }
	template <typename... ArgTypes>
	FDelegateHandle AddWeakLambda(ArgTypes&&... Args) { return Add(FDelegate::CreateWeakLambda(Forward<ArgTypes>(Args)...)); }

	bool Remove(FDelegateHandle Handle)
	{
		return Delegates.RemoveAll([Handle](const FDelegate& D) { return D.GetHandle() == Handle; }) > 0;
	}
	int32 RemoveAll(const void* InUserObject)
	{
		return Delegates.RemoveAll([InUserObject](const FDelegate& D) { return D.IsBoundToObject(InUserObject); });
	}
	void Clear() { Delegates.Empty(); }
	bool IsBound() const
	{
		return Delegates.ContainsByPredicate([](const FDelegate& D) { return D.IsBound(); });
	}
	bool IsBoundToObject(const void* InUserObject) const
	{
		return Delegates.ContainsByPredicate([InUserObject](const FDelegate& D) { return D.IsBoundToObject(InUserObject); });
	}

	/** Calls every bound delegate; ones added or removed during the broadcast take effect afterwards. */
	void Broadcast(ParamTypes... Params) const
	{
		const TArray<FDelegate> Snapshot = Delegates;
		for (const FDelegate& D : Snapshot)
		{
			D.ExecuteIfBound(Params...);
		}
	}

private:
	TArray<FDelegate> Delegates;
};

#define DECLARE_DELEGATE(DelegateName) typedef TDelegate<void()> DelegateName;
#define DECLARE_DELEGATE_OneParam(DelegateName, Param1Type) typedef TDelegate<void(Param1Type)> DelegateName;
#define DECLARE_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type) typedef TDelegate<void(Param1Type, Param2Type)> DelegateName;
#define DECLARE_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type) typedef TDelegate<void(Param1Type, Param2Type, Param3Type)> DelegateName;
#define DECLARE_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) typedef TDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)> DelegateName;
#define DECLARE_DELEGATE_RetVal(RetValType, DelegateName) typedef TDelegate<RetValType()> DelegateName;
#define DECLARE_DELEGATE_RetVal_OneParam(RetValType, DelegateName, Param1Type) typedef TDelegate<RetValType(Param1Type)> DelegateName;
#define DECLARE_DELEGATE_RetVal_TwoParams(RetValType, DelegateName, Param1Type, Param2Type) typedef TDelegate<RetValType(Param1Type, Param2Type)> DelegateName;
#define DECLARE_DELEGATE_RetVal_ThreeParams(RetValType, DelegateName, Param1Type, Param2Type, Param3Type) typedef TDelegate<RetValType(Param1Type, Param2Type, Param3Type)> DelegateName;
#define DECLARE_DELEGATE_RetVal_FourParams(RetValType, DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) typedef TDelegate<RetValType(Param1Type, Param2Type, Param3Type, Param4Type)> DelegateName;
#define DECLARE_MULTICAST_DELEGATE(DelegateName) typedef TMulticastDelegate<void()> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type) typedef TMulticastDelegate<void(Param1Type)> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type) typedef TMulticastDelegate<void(Param1Type, Param2Type)> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type) typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type)> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type, Param4Type)> DelegateName;

DECLARE_DELEGATE(FSimpleDelegate)
DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate)
