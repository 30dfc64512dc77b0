// The engine's shared pointers, references and weak pointers. Object and reference count of
// MakeShared share one allocation; the default mode follows the engine line (thread-safe on 5.1,
// not thread-safe on 4.27), and pointers of different modes are distinct types as in the engine.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"
#include "Runtime/Launch/Resources/Version.h"

#include <memory>
#include <type_traits>

#if ENGINE_MAJOR_VERSION >= 5
enum class ESPMode : uint8
{
	NotThreadSafe = 0,
	Fast = 1,
	ThreadSafe = 1
};
#define HOST_SP_DEFAULT_MODE ESPMode::ThreadSafe
#else
enum class ESPMode
{
	NotThreadSafe = 0,
	Fast = 0,
	ThreadSafe = 1
};
#define HOST_SP_DEFAULT_MODE ESPMode::Fast
#endif

template <class ObjectType, ESPMode Mode = HOST_SP_DEFAULT_MODE>
class TSharedRef;
template <class ObjectType, ESPMode Mode = HOST_SP_DEFAULT_MODE>
class TSharedPtr;
template <class ObjectType, ESPMode Mode = HOST_SP_DEFAULT_MODE>
class TWeakPtr;
template <class ObjectType, ESPMode Mode = HOST_SP_DEFAULT_MODE>
class TSharedFromThis;

namespace SharedPointerInternals
{
	struct FMakeTag
	{
	};

	/** Where the host keeps the standard pointer behind each engine pointer. */
	struct FAccess
	{
		template <class T>
		static auto& Std(T& Ptr) { return Ptr.Ptr; }
		template <class T>
		static const auto& Std(const T& Ptr) { return Ptr.Ptr; }
		template <class Result, class Std>
		static Result Make(Std&& InPtr)
		{
			Result R{ FMakeTag() };
			R.Ptr = Forward<Std>(InPtr);
			return R;
		}
	};

	/** A raw pointer on its way into a shared pointer (MakeShareable). */
	template <class ObjectType>
	struct TRawPtrProxy
	{
		ObjectType* Object;
		explicit TRawPtrProxy(ObjectType* InObject)
			: Object(InObject)
		{
		}
	};

	template <class ObjectType, class DeleterType>
	struct TRawPtrProxyWithDeleter
	{
		ObjectType* Object;
		DeleterType Deleter;
		TRawPtrProxyWithDeleter(ObjectType* InObject, DeleterType&& InDeleter)
			: Object(InObject)
			, Deleter(MoveTemp(InDeleter))
		{
		}
	};
}

template <class From, class To>
using TPointerIsConvertibleFromTo = std::is_convertible<From*, To*>;

/** A non-nullable shared reference. */
template <class ObjectType, ESPMode Mode>
class TSharedRef
{
public:
	typedef ObjectType ElementType;

	template <class OtherType, typename = typename std::enable_if<TPointerIsConvertibleFromTo<OtherType, ObjectType>::value>::type>
	explicit TSharedRef(OtherType* InObject)
		: Ptr(InObject)
	{
		check(InObject);
	}
	template <class OtherType, class DeleterType>
	TSharedRef(OtherType* InObject, DeleterType&& InDeleter)
		: Ptr(InObject, Forward<DeleterType>(InDeleter))
	{
		check(InObject);
	}
	template <class OtherType, typename = typename std::enable_if<TPointerIsConvertibleFromTo<OtherType, ObjectType>::value>::type>
	TSharedRef(const SharedPointerInternals::TRawPtrProxy<OtherType>& Proxy)
		: Ptr(Proxy.Object)
	{
		check(Proxy.Object);
	}
	TSharedRef(const TSharedRef&) = default;
	TSharedRef(TSharedRef&&) = default;
	TSharedRef& operator=(const TSharedRef&) = default;
	TSharedRef& operator=(TSharedRef&& Other)
	{
		// A reference never becomes null, so moving leaves the source as it was.
		Ptr = Other.Ptr;
		return *this;
	}
	template <class OtherType, typename = typename std::enable_if<TPointerIsConvertibleFromTo<OtherType, ObjectType>::value>::type>
	TSharedRef(const TSharedRef<OtherType, Mode>& Other)
		: Ptr(SharedPointerInternals::FAccess::Std(Other))
	{
	}

	FORCEINLINE ObjectType& Get() const { return *Ptr; }
	FORCEINLINE ObjectType& operator*() const { return *Ptr; }
	FORCEINLINE ObjectType* operator->() const { return Ptr.get(); }
	FORCEINLINE bool IsValid() const { return true; }
	FORCEINLINE int32 GetSharedReferenceCount() const { return int32(Ptr.use_count()); }
	FORCEINLINE bool IsUnique() const { return Ptr.use_count() == 1; }
	FORCEINLINE TSharedPtr<ObjectType, Mode> ToSharedPtr() const { return TSharedPtr<ObjectType, Mode>(*this); }
	FORCEINLINE TWeakPtr<ObjectType, Mode> ToWeakPtr() const { return TWeakPtr<ObjectType, Mode>(*this); }

private:
	friend struct SharedPointerInternals::FAccess;
	explicit TSharedRef(SharedPointerInternals::FMakeTag) {}
	std::shared_ptr<ObjectType> Ptr;
};

/** A nullable shared pointer. */
template <class ObjectType, ESPMode Mode>
class TSharedPtr
{
public:
	typedef ObjectType ElementType;

	TSharedPtr() = default;
	TSharedPtr(std::nullptr_t) {}
	template <class OtherType, typename = typename std::enable_if<TPointerIsConvertibleFromTo<OtherType, ObjectType>::value>::type>
	explicit TSharedPtr(OtherType* InObject)
		: Ptr(InObject)
	{
	}
	template <class OtherType, class DeleterType>
	TSharedPtr(OtherType* InObject, DeleterType&& InDeleter)
		: Ptr(InObject, Forward<DeleterType>(InDeleter))
	{
	}
	template <class OtherType, typename = typename std::enable_if<TPointerIsConvertibleFromTo<OtherType, ObjectType>::value>::type>
	TSharedPtr(const SharedPointerInternals::TRawPtrProxy<OtherType>& Proxy)
		: Ptr(Proxy.Object)
	{
	}
	template <class OtherType, class DeleterType>
	TSharedPtr(SharedPointerInternals::TRawPtrProxyWithDeleter<OtherType, DeleterType>&& Proxy)
		: Ptr(Proxy.Object, MoveTemp(Proxy.Deleter))
	{
	}
	TSharedPtr(const TSharedPtr&) = default;
	TSharedPtr(TSharedPtr&&) = default;
	TSharedPtr& operator=(const TSharedPtr&) = default;
	TSharedPtr& operator=(TSharedPtr&&) = default;
	TSharedPtr& operator=(std::nullptr_t)
	{
		Ptr.reset();
		return *this;
	}
	template <class OtherType, typename = typename std::enable_if<TPointerIsConvertibleFromTo<OtherType, ObjectType>::value>::type>
	TSharedPtr(const TSharedPtr<OtherType, Mode>& Other)
		: Ptr(SharedPointerInternals::FAccess::Std(Other))
	{
	}
	template <class OtherType, typename = typename std::enable_if<TPointerIsConvertibleFromTo<OtherType, ObjectType>::value>::type>
	TSharedPtr(TSharedPtr<OtherType, Mode>&& Other)
		: Ptr(MoveTemp(SharedPointerInternals::FAccess::Std(Other)))
	{
	}
	template <class OtherType, typename = typename std::enable_if<TPointerIsConvertibleFromTo<OtherType, ObjectType>::value>::type>
	TSharedPtr(const TSharedRef<OtherType, Mode>& Other)
		: Ptr(SharedPointerInternals::FAccess::Std(Other))
	{
	}

	FORCEINLINE ObjectType* Get() const { return Ptr.get(); }
	FORCEINLINE ObjectType& operator*() const
	{
		check(Ptr);
		return *Ptr;
	}
	FORCEINLINE ObjectType* operator->() const
	{
		check(Ptr);
		return Ptr.get();
	}
	FORCEINLINE explicit operator bool() const { return Ptr != nullptr; }
	FORCEINLINE bool IsValid() const { return Ptr != nullptr; }
	FORCEINLINE void Reset() { Ptr.reset(); }
	FORCEINLINE int32 GetSharedReferenceCount() const { return int32(Ptr.use_count()); }
	FORCEINLINE bool IsUnique() const { return Ptr.use_count() == 1; }
	TSharedRef<ObjectType, Mode> ToSharedRef() const
	{
		check(IsValid());
		return SharedPointerInternals::FAccess::Make<TSharedRef<ObjectType, Mode>>(Ptr);
	}
	FORCEINLINE TWeakPtr<ObjectType, Mode> ToWeakPtr() const { return TWeakPtr<ObjectType, Mode>(*this); }

private:
	friend struct SharedPointerInternals::FAccess;
	explicit TSharedPtr(SharedPointerInternals::FMakeTag) {}
	std::shared_ptr<ObjectType> Ptr;
};

/** A pointer that does not keep its object alive; Pin() it to use the object. */
template <class ObjectType, ESPMode Mode>
class TWeakPtr
{
public:
	typedef ObjectType ElementType;

	TWeakPtr() = default;
	TWeakPtr(std::nullptr_t) {}
	TWeakPtr(const TWeakPtr&) = default;
	TWeakPtr(TWeakPtr&&) = default;
	TWeakPtr& operator=(const TWeakPtr&) = default;
	TWeakPtr& operator=(TWeakPtr&&) = default;
	template <class OtherType, typename = typename std::enable_if<TPointerIsConvertibleFromTo<OtherType, ObjectType>::value>::type>
	TWeakPtr(const TSharedRef<OtherType, Mode>& Other)
		: Ptr(SharedPointerInternals::FAccess::Std(Other))
	{
	}
	template <class OtherType, typename = typename std::enable_if<TPointerIsConvertibleFromTo<OtherType, ObjectType>::value>::type>
	TWeakPtr(const TSharedPtr<OtherType, Mode>& Other)
		: Ptr(SharedPointerInternals::FAccess::Std(Other))
	{
	}
	template <class OtherType, typename = typename std::enable_if<TPointerIsConvertibleFromTo<OtherType, ObjectType>::value>::type>
	TWeakPtr(const TWeakPtr<OtherType, Mode>& Other)
		: Ptr(SharedPointerInternals::FAccess::Std(Other))
	{
	}
	TWeakPtr& operator=(std::nullptr_t)
	{
		Ptr.reset();
		return *this;
	}

	FORCEINLINE TSharedPtr<ObjectType, Mode> Pin() const { return SharedPointerInternals::FAccess::Make<TSharedPtr<ObjectType, Mode>>(Ptr.lock()); }
	FORCEINLINE bool IsValid() const { return !Ptr.expired(); }
	FORCEINLINE void Reset() { Ptr.reset(); }
	template <class OtherType>
	FORCEINLINE bool HasSameObject(const OtherType* InOtherPtr) const { return Pin().Get() == InOtherPtr; }
	bool operator==(const TWeakPtr& Other) const { return !Ptr.owner_before(Other.Ptr) && !Other.Ptr.owner_before(Ptr); }
	bool operator!=(const TWeakPtr& Other) const { return !(*this == Other); }

private:
	friend struct SharedPointerInternals::FAccess;
	std::weak_ptr<ObjectType> Ptr;
};

/** Lets an object that is owned by shared pointers hand out references to itself. */
template <class ObjectType, ESPMode Mode>
class TSharedFromThis : public std::enable_shared_from_this<ObjectType>
{
public:
	TSharedRef<ObjectType, Mode> AsShared()
	{
		std::shared_ptr<ObjectType> Self = this->shared_from_this();
		return SharedPointerInternals::FAccess::Make<TSharedRef<ObjectType, Mode>>(MoveTemp(Self));
	}
	TSharedRef<ObjectType const, Mode> AsShared() const
	{
		std::shared_ptr<ObjectType const> Self = this->shared_from_this();
		return SharedPointerInternals::FAccess::Make<TSharedRef<ObjectType const, Mode>>(MoveTemp(Self));
	}
	TWeakPtr<ObjectType, Mode> AsWeak() { return TWeakPtr<ObjectType, Mode>(AsShared()); }

protected:
	TSharedFromThis() = default;
	TSharedFromThis(const TSharedFromThis&) {}
	TSharedFromThis& operator=(const TSharedFromThis&) { return *this; }
	~TSharedFromThis() = default;

	template <class OtherType>
	static TSharedRef<OtherType, Mode> SharedThis(OtherType* ThisPtr)
	{
		std::shared_ptr<ObjectType> Self = static_cast<TSharedFromThis*>(ThisPtr)->shared_from_this();
		return SharedPointerInternals::FAccess::Make<TSharedRef<OtherType, Mode>>(std::static_pointer_cast<OtherType>(MoveTemp(Self)));
	}
	template <class OtherType>
	static TSharedRef<OtherType const, Mode> SharedThis(const OtherType* ThisPtr)
	{
		std::shared_ptr<ObjectType const> Self = static_cast<const TSharedFromThis*>(ThisPtr)->shared_from_this();
		return SharedPointerInternals::FAccess::Make<TSharedRef<OtherType const, Mode>>(std::static_pointer_cast<OtherType const>(MoveTemp(Self)));
	}
};

template <class ObjectType, ESPMode Mode = HOST_SP_DEFAULT_MODE, typename... ArgTypes>
FORCEINLINE TSharedRef<ObjectType, Mode> MakeShared(ArgTypes&&... Args)
{
	return SharedPointerInternals::FAccess::Make<TSharedRef<ObjectType, Mode>>(std::make_shared<ObjectType>(Forward<ArgTypes>(Args)...));
}

template <class ObjectType>
FORCEINLINE SharedPointerInternals::TRawPtrProxy<ObjectType> MakeShareable(ObjectType* InObject)
{
	return SharedPointerInternals::TRawPtrProxy<ObjectType>(InObject);
}

template <class ObjectType, class DeleterType>
FORCEINLINE SharedPointerInternals::TRawPtrProxyWithDeleter<ObjectType, DeleterType> MakeShareable(ObjectType* InObject, DeleterType&& InDeleter)
{
	return SharedPointerInternals::TRawPtrProxyWithDeleter<ObjectType, DeleterType>(InObject, Forward<DeleterType>(InDeleter));
}

template <class CastToType, class CastFromType, ESPMode Mode>
FORCEINLINE TSharedRef<CastToType, Mode> StaticCastSharedRef(const TSharedRef<CastFromType, Mode>& InSharedRef)
{
	return SharedPointerInternals::FAccess::Make<TSharedRef<CastToType, Mode>>(std::static_pointer_cast<CastToType>(SharedPointerInternals::FAccess::Std(InSharedRef)));
}

template <class CastToType, class CastFromType, ESPMode Mode>
FORCEINLINE TSharedPtr<CastToType, Mode> StaticCastSharedPtr(const TSharedPtr<CastFromType, Mode>& InSharedPtr)
{
	return SharedPointerInternals::FAccess::Make<TSharedPtr<CastToType, Mode>>(std::static_pointer_cast<CastToType>(SharedPointerInternals::FAccess::Std(InSharedPtr)));
}

template <class CastToType, class CastFromType, ESPMode Mode>
FORCEINLINE TSharedRef<CastToType, Mode> ConstCastSharedRef(const TSharedRef<CastFromType, Mode>& InSharedRef)
{
	return SharedPointerInternals::FAccess::Make<TSharedRef<CastToType, Mode>>(std::const_pointer_cast<CastToType>(SharedPointerInternals::FAccess::Std(InSharedRef)));
}

template <class CastToType, class CastFromType, ESPMode Mode>
FORCEINLINE TSharedPtr<CastToType, Mode> ConstCastSharedPtr(const TSharedPtr<CastFromType, Mode>& InSharedPtr)
{
	return SharedPointerInternals::FAccess::Make<TSharedPtr<CastToType, Mode>>(std::const_pointer_cast<CastToType>(SharedPointerInternals::FAccess::Std(InSharedPtr)));
}

template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator==(const TSharedPtr<A, Mode>& Lhs, const TSharedPtr<B, Mode>& Rhs) { return Lhs.Get() == Rhs.Get(); }
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator!=(const TSharedPtr<A, Mode>& Lhs, const TSharedPtr<B, Mode>& Rhs) { return Lhs.Get() != Rhs.Get(); }
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator==(const TSharedRef<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs) { return &Lhs.Get() == &Rhs.Get(); }
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator!=(const TSharedRef<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs) { return &Lhs.Get() != &Rhs.Get(); }
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator==(const TSharedPtr<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs) { return Lhs.Get() == &Rhs.Get(); }
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator!=(const TSharedPtr<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs) { return Lhs.Get() != &Rhs.Get(); }
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator==(const TSharedRef<A, Mode>& Lhs, const TSharedPtr<B, Mode>& Rhs) { return &Lhs.Get() == Rhs.Get(); }
template <class A, class B, ESPMode Mode>
FORCEINLINE bool operator!=(const TSharedRef<A, Mode>& Lhs, const TSharedPtr<B, Mode>& Rhs) { return &Lhs.Get() != Rhs.Get(); }
template <class A, ESPMode Mode>
FORCEINLINE bool operator==(const TSharedPtr<A, Mode>& Lhs, std::nullptr_t) { return !Lhs.IsValid(); }
template <class A, ESPMode Mode>
FORCEINLINE bool operator!=(const TSharedPtr<A, Mode>& Lhs, std::nullptr_t) { return Lhs.IsValid(); }
template <class A, ESPMode Mode>
FORCEINLINE bool operator==(std::nullptr_t, const TSharedPtr<A, Mode>& Rhs) { return !Rhs.IsValid(); }
template <class A, ESPMode Mode>
FORCEINLINE bool operator!=(std::nullptr_t, const TSharedPtr<A, Mode>& Rhs) { return Rhs.IsValid(); }

template <class ObjectType, ESPMode Mode>
FORCEINLINE uint32 GetTypeHash(const TSharedPtr<ObjectType, Mode>& InSharedPtr)
{
	return ::GetTypeHash((const void*)InSharedPtr.Get());
}

template <class ObjectType, ESPMode Mode>
FORCEINLINE uint32 GetTypeHash(const TSharedRef<ObjectType, Mode>& InSharedRef)
{
	return ::GetTypeHash((const void*)&InSharedRef.Get());
}
