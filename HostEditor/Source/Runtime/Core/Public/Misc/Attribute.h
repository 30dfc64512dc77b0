// A value that is either fixed or read through a getter each time it is needed.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"

template <typename ObjectType>
class TAttribute
{
public:
	typedef TDelegate<ObjectType()> FGetter;

	TAttribute()
		: Value()
		, bIsSet(false)
	{
	}
	template <typename OtherType, typename = typename std::enable_if<std::is_convertible<OtherType, ObjectType>::value>::type>
	TAttribute(const OtherType& InInitialValue)
		: Value(InInitialValue)
		, bIsSet(true)
	{
	}
	TAttribute(ObjectType&& InInitialValue)
		: Value(MoveTemp(InInitialValue))
		, bIsSet(true)
	{
	}
	template <typename SourceType>
	TAttribute(TSharedRef<SourceType> InUserObject, typename FGetter::template TConstMethodPtr<SourceType> InMethodPtr)
		: Value()
		, bIsSet(true)
		, Getter(FGetter::CreateSP(InUserObject, InMethodPtr))
	{
	}
	template <typename SourceType>
	TAttribute(SourceType* InUserObject, typename FGetter::template TConstMethodPtr<SourceType> InMethodPtr)
		: Value()
		, bIsSet(true)
		, Getter(FGetter::CreateSP(InUserObject, InMethodPtr))
	{
	}

	static TAttribute Create(const FGetter& InGetter)
	{
		TAttribute Attribute;
		Attribute.Getter = InGetter;
		Attribute.bIsSet = true;
		return Attribute;
	}
	template <typename LambdaType>
	static TAttribute CreateLambda(LambdaType&& InCallable)
	{
		return Create(FGetter::CreateLambda(Forward<LambdaType>(InCallable)));
	}

	/** The getter's value when it is bound, else the fixed value. */
	const ObjectType& Get() const
	{
		if (Getter.IsBound())
		{
			Value = Getter.Execute();
		}
		return Value;
	}
	const ObjectType& Get(const ObjectType& DefaultValue) const { return bIsSet ? Get() : DefaultValue; }
	void Set(const ObjectType& InNewValue)
	{
		Getter.Unbind();
		Value = InNewValue;
		bIsSet = true;
	}
	bool IsSet() const { return bIsSet; }
	bool IsBound() const { return Getter.IsBound(); }
	const FGetter& GetBinding() const { return Getter; }
	void Bind(const FGetter& InGetter)
	{
		bIsSet = true;
		Getter = InGetter;
	}

	bool IdenticalTo(const TAttribute& Other) const
	{
		return bIsSet == Other.bIsSet && !Getter.IsBound() && !Other.Getter.IsBound() && Value == Other.Value;
	}

private:
	mutable ObjectType Value;
	bool bIsSet;
	FGetter Getter;
};

template <typename T>
TAttribute<T> MakeAttributeLambda(TDelegate<T()>&& Getter)
{
	return TAttribute<T>::Create(MoveTemp(Getter));
}
