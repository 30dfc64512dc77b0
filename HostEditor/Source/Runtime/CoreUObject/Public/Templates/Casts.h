// Checked conversions between object classes.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <type_traits>

class UObject;
class UClass;

/** Reports a failed CastChecked; fatal, as in the engine. */
[[noreturn]] COREUOBJECT_API void CastLogError(const UObject* Src, const UClass* ToClass);

namespace ECastCheckedType
{
	enum Type
	{
		NullAllowed,
		NullChecked
	};
}

namespace CastsInternal
{
	template<typename From, typename To>
	struct TCopyConst
	{
		typedef typename std::conditional<std::is_const<From>::value, const To, To>::type Type;
	};
}

/** The object as a To, or null when it is null or not of that class. */
template<typename To, typename From>
FORCEINLINE typename CastsInternal::TCopyConst<From, To>::Type* Cast(From* Src)
{
	static_assert(sizeof(From) > 0 && sizeof(To) > 0, "Attempting to cast between incomplete types");
	typedef typename CastsInternal::TCopyConst<From, To>::Type ResultType;
	return Src && Src->IsA(std::remove_cv<To>::type::StaticClass()) ? static_cast<ResultType*>(Src) : nullptr;
}

/** The object as a To when it is exactly of that class. */
template<typename To, typename From>
FORCEINLINE typename CastsInternal::TCopyConst<From, To>::Type* ExactCast(From* Src)
{
	typedef typename CastsInternal::TCopyConst<From, To>::Type ResultType;
	return Src && Src->GetClass() == std::remove_cv<To>::type::StaticClass() ? static_cast<ResultType*>(Src) : nullptr;
}

/** The object as a To; a wrong class, or null unless allowed, is a fatal error. */
template<typename To, typename From>
FORCEINLINE typename CastsInternal::TCopyConst<From, To>::Type* CastChecked(From* Src, ECastCheckedType::Type CheckType = ECastCheckedType::NullChecked)
{
	if (!Src)
	{
		if (CheckType == ECastCheckedType::NullChecked)
		{
			CastLogError(nullptr, std::remove_cv<To>::type::StaticClass());
		}
		return nullptr;
	}
	typename CastsInternal::TCopyConst<From, To>::Type* Result = Cast<To>(Src);
	if (!Result)
	{
		CastLogError(Src, std::remove_cv<To>::type::StaticClass());
	}
	return Result;
}
