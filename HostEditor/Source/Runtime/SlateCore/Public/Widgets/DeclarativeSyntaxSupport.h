// The declarative widget syntax: SNew/SAssignNew, the argument block of each widget
// (SLATE_BEGIN_ARGS ... SLATE_END_ARGS), its arguments, attributes, events and named slots.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/Visibility.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

#include <tuple>
#include <utility>

#define TYPENAME_OUTSIDE_TEMPLATE typename

/** Creates a widget, constructs it from the declaration that follows, and returns it. */
#define SNew(WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)) <<= TYPENAME_OUTSIDE_TEMPLATE WidgetType::FArguments()

/** As SNew, and also stores the widget in ExposeAs before it is constructed. */
#define SAssignNew(ExposeAs, WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)).Expose(ExposeAs) <<= TYPENAME_OUTSIDE_TEMPLATE WidgetType::FArguments()

#define SLATE_BEGIN_ARGS(InWidgetType)                           \
public:                                                          \
	struct FArguments : public TSlateBaseNamedArgs<InWidgetType> \
	{                                                            \
		typedef FArguments WidgetArgsType;                       \
		FORCENOINLINE FArguments()

/** The argument block of a widget created through its static New() rather than directly. */
#define SLATE_USER_ARGS(InWidgetType)                            \
public:                                                          \
	static TSharedRef<InWidgetType> New();                       \
	struct FArguments : public TSlateBaseNamedArgs<InWidgetType> \
	{                                                            \
		typedef FArguments WidgetArgsType;                       \
		FORCENOINLINE FArguments()

#define SLATE_END_ARGS() \
	}                    \
	;

#define SLATE_PRIVATE_ATTRIBUTE_FUNCTION(AttrType, AttrName)                                                                                                                           \
	WidgetArgsType& AttrName(TAttribute<AttrType> InAttribute)                                                                                                                         \
	{                                                                                                                                                                                  \
		_##AttrName = MoveTemp(InAttribute);                                                                                                                                           \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                                               \
	}                                                                                                                                                                                  \
	template<typename... VarTypes>                                                                                                                                                     \
	WidgetArgsType& AttrName##_Static(typename TAttribute<AttrType>::FGetter::template TFuncPtr<VarTypes...> InFunc, VarTypes... Vars)                                                 \
	{                                                                                                                                                                                  \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateStatic(InFunc, Vars...));                                                                      \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                                               \
	}                                                                                                                                                                                  \
	template<typename FunctorType, typename... VarTypes>                                                                                                                               \
	WidgetArgsType& AttrName##_Lambda(FunctorType&& InFunctor, VarTypes... Vars)                                                                                                       \
	{                                                                                                                                                                                  \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateLambda(Forward<FunctorType>(InFunctor), Vars...));                                             \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                                               \
	}                                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                                    \
	WidgetArgsType& AttrName##_Raw(const UserClass* InUserObject, typename TAttribute<AttrType>::FGetter::template TConstMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars)   \
	{                                                                                                                                                                                  \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateRaw(InUserObject, InFunc, Vars...));                                                           \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                                               \
	}                                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                                    \
	WidgetArgsType& AttrName(TSharedRef<UserClass> InUserObjectRef, typename TAttribute<AttrType>::FGetter::template TConstMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars) \
	{                                                                                                                                                                                  \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateSP(InUserObjectRef, InFunc, Vars...));                                                         \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                                               \
	}                                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                                    \
	WidgetArgsType& AttrName(UserClass* InUserObject, typename TAttribute<AttrType>::FGetter::template TConstMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars)               \
	{                                                                                                                                                                                  \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateSP(InUserObject, InFunc, Vars...));                                                            \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                                               \
	}                                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                                    \
	WidgetArgsType& AttrName##_UObject(UserClass* InUserObject, typename TAttribute<AttrType>::FGetter::template TConstMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars)     \
	{                                                                                                                                                                                  \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateUObject(InUserObject, InFunc, Vars...));                                                       \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                                               \
	}

/** An argument that is a fixed value or read through a getter each time it is needed. */
#define SLATE_ATTRIBUTE(AttrType, AttrName) \
	TAttribute<AttrType> _##AttrName;       \
	SLATE_PRIVATE_ATTRIBUTE_FUNCTION(AttrType, AttrName)

/** An argument taken once, at construction. */
#define SLATE_ARGUMENT(ArgType, ArgName)                 \
	ArgType _##ArgName;                                  \
	WidgetArgsType& ArgName(ArgType InArg)               \
	{                                                    \
		_##ArgName = InArg;                              \
		return static_cast<WidgetArgsType*>(this)->Me(); \
	}

/** A widget style, given by pointer and owned by a style set; none (the widget's default) unless given. */
#define SLATE_STYLE_ARGUMENT(ArgType, ArgName)           \
	const ArgType* _##ArgName = nullptr;                 \
	WidgetArgsType& ArgName(const ArgType* InArg)        \
	{                                                    \
		_##ArgName = InArg;                              \
		return static_cast<WidgetArgsType*>(this)->Me(); \
	}

#define SLATE_EVENT(DelegateName, EventName)                                                                                                                           \
	WidgetArgsType& EventName(const DelegateName& InDelegate)                                                                                                          \
	{                                                                                                                                                                  \
		_##EventName = InDelegate;                                                                                                                                     \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                               \
	}                                                                                                                                                                  \
	template<typename StaticFuncPtr, typename... VarTypes>                                                                                                             \
	WidgetArgsType& EventName##_Static(StaticFuncPtr InFunc, VarTypes... Vars)                                                                                         \
	{                                                                                                                                                                  \
		_##EventName = DelegateName::CreateStatic(InFunc, Vars...);                                                                                                    \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                               \
	}                                                                                                                                                                  \
	template<typename FunctorType, typename... VarTypes>                                                                                                               \
	WidgetArgsType& EventName##_Lambda(FunctorType&& InFunctor, VarTypes... Vars)                                                                                      \
	{                                                                                                                                                                  \
		_##EventName = DelegateName::CreateLambda(Forward<FunctorType>(InFunctor), Vars...);                                                                           \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                               \
	}                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                    \
	WidgetArgsType& EventName##_Raw(UserClass* InUserObject, typename DelegateName::template TMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars)              \
	{                                                                                                                                                                  \
		_##EventName = DelegateName::CreateRaw(InUserObject, InFunc, Vars...);                                                                                         \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                               \
	}                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                    \
	WidgetArgsType& EventName##_Raw(UserClass* InUserObject, typename DelegateName::template TConstMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars)         \
	{                                                                                                                                                                  \
		_##EventName = DelegateName::CreateRaw(InUserObject, InFunc, Vars...);                                                                                         \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                               \
	}                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                    \
	WidgetArgsType& EventName(TSharedRef<UserClass> InUserObjectRef, typename DelegateName::template TMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars)      \
	{                                                                                                                                                                  \
		_##EventName = DelegateName::CreateSP(InUserObjectRef, InFunc, Vars...);                                                                                       \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                               \
	}                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                    \
	WidgetArgsType& EventName(TSharedRef<UserClass> InUserObjectRef, typename DelegateName::template TConstMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars) \
	{                                                                                                                                                                  \
		_##EventName = DelegateName::CreateSP(InUserObjectRef, InFunc, Vars...);                                                                                       \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                               \
	}                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                    \
	WidgetArgsType& EventName(UserClass* InUserObject, typename DelegateName::template TMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars)                    \
	{                                                                                                                                                                  \
		_##EventName = DelegateName::CreateSP(InUserObject, InFunc, Vars...);                                                                                          \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                               \
	}                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                    \
	WidgetArgsType& EventName(UserClass* InUserObject, typename DelegateName::template TConstMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars)               \
	{                                                                                                                                                                  \
		_##EventName = DelegateName::CreateSP(InUserObject, InFunc, Vars...);                                                                                          \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                               \
	}                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                    \
	WidgetArgsType& EventName##_UObject(UserClass* InUserObject, typename DelegateName::template TMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars)          \
	{                                                                                                                                                                  \
		_##EventName = DelegateName::CreateUObject(InUserObject, InFunc, Vars...);                                                                                     \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                               \
	}                                                                                                                                                                  \
	template<class UserClass, typename... VarTypes>                                                                                                                    \
	WidgetArgsType& EventName##_UObject(UserClass* InUserObject, typename DelegateName::template TConstMethodPtr<UserClass, VarTypes...> InFunc, VarTypes... Vars)     \
	{                                                                                                                                                                  \
		_##EventName = DelegateName::CreateUObject(InUserObject, InFunc, Vars...);                                                                                     \
		return static_cast<WidgetArgsType*>(this)->Me();                                                                                                               \
	}                                                                                                                                                                  \
	DelegateName _##EventName;

/** A slot for one child widget, filled with .SlotName()[ SNew(...) ]. */
#define SLATE_NAMED_SLOT(DeclarationType, SlotName)                    \
	NamedSlotProperty<DeclarationType> SlotName()                      \
	{                                                                  \
		return NamedSlotProperty<DeclarationType>(*this, _##SlotName); \
	}                                                                  \
	TAlwaysValidWidget _##SlotName;

/** The named slot that SNew(...)[ child ] fills. */
#define SLATE_DEFAULT_SLOT(DeclarationType, SlotName)               \
	SLATE_NAMED_SLOT(DeclarationType, SlotName)                     \
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild) \
	{                                                               \
		_##SlotName.Widget = InChild;                               \
		return static_cast<WidgetArgsType*>(this)->Me();            \
	}

/** Slots given with + SPanel::Slot(); the panel takes ownership of them in its Construct. */
#define SLATE_SUPPORTS_SLOT(SlotType)                    \
	TArray<SlotType*> Slots;                             \
	WidgetArgsType& operator+(SlotType& SlotToAdd)       \
	{                                                    \
		Slots.Add(&SlotToAdd);                           \
		return static_cast<WidgetArgsType*>(this)->Me(); \
	}

/** A child widget that is never null: the null widget until something is put in. */
struct TAlwaysValidWidget
{
	TAlwaysValidWidget()
		: Widget(SNullWidget::NullWidget)
	{
	}
	TSharedRef<SWidget> Widget;
};

template<class DeclarationType>
struct NamedSlotProperty
{
	NamedSlotProperty(DeclarationType& InOwnerDeclaration, TAlwaysValidWidget& ContentToSet)
		: OwnerDeclaration(InOwnerDeclaration)
		, SlotContent(ContentToSet)
	{
	}
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild)
	{
		SlotContent.Widget = InChild;
		return OwnerDeclaration;
	}

	DeclarationType& OwnerDeclaration;
	TAlwaysValidWidget& SlotContent;
};

/** The arguments that every widget takes. */
struct FSlateBaseNamedArgs
{
	FSlateBaseNamedArgs()
		: _IsEnabled(true)
		, _Visibility(EVisibility::Visible)
	{
	}

	TAttribute<FText> _ToolTipText;
	TAttribute<bool> _IsEnabled;
	TAttribute<EVisibility> _Visibility;
	FName _Tag;
};

template<typename WidgetType>
struct TSlateBaseNamedArgs : public FSlateBaseNamedArgs
{
	typedef typename WidgetType::FArguments WidgetArgsType;

	SLATE_PRIVATE_ATTRIBUTE_FUNCTION(FText, ToolTipText)
	SLATE_PRIVATE_ATTRIBUTE_FUNCTION(bool, IsEnabled)
	SLATE_PRIVATE_ATTRIBUTE_FUNCTION(EVisibility, Visibility)

	WidgetArgsType& Tag(FName InTag)
	{
		_Tag = InTag;
		return Me();
	}
	WidgetArgsType& Me() { return *(static_cast<WidgetArgsType*>(this)); }
};

namespace RequiredArgs
{
	/** The arguments of a widget's Construct after its FArguments, held until the declaration completes. */
	template<typename... ArgTypes>
	struct TRequiredArgs
	{
		explicit TRequiredArgs(ArgTypes&&... InArgs)
			: Args(Forward<ArgTypes>(InArgs)...)
		{
		}

		template<class WidgetType>
		void CallConstruct(const TSharedRef<WidgetType>& OnWidget, const typename WidgetType::FArguments& WithNamedArgs)
		{
			CallConstructWith(OnWidget, WithNamedArgs, std::index_sequence_for<ArgTypes...>());
		}

	private:
		template<class WidgetType, size_t... Indices>
		void CallConstructWith(const TSharedRef<WidgetType>& OnWidget, const typename WidgetType::FArguments& WithNamedArgs, std::index_sequence<Indices...>)
		{
			OnWidget->Construct(WithNamedArgs, Forward<ArgTypes>(std::get<Indices>(Args))...);
		}

		std::tuple<ArgTypes&&...> Args;
	};

	template<typename... ArgTypes>
	TRequiredArgs<ArgTypes...> MakeRequiredArgs(ArgTypes&&... InArgs)
	{
		return TRequiredArgs<ArgTypes...>(Forward<ArgTypes>(InArgs)...);
	}
}

namespace SlateDeclarativeInternals
{
	/** Widgets declared with SLATE_USER_ARGS make themselves through New(). */
	template<class WidgetType, class = void>
	struct THasNew : std::false_type
	{
	};
	template<class WidgetType>
	struct THasNew<WidgetType, decltype((void)WidgetType::New())> : std::true_type
	{
	};

	template<class WidgetType>
	TSharedRef<WidgetType> Allocate(std::true_type)
	{
		return WidgetType::New();
	}
	template<class WidgetType>
	TSharedRef<WidgetType> Allocate(std::false_type)
	{
		return MakeShared<WidgetType>();
	}
}

/** A widget under declaration: made and owned by a shared reference first, so that its Construct can use SharedThis. */
template<class WidgetType, typename RequiredArgsPayloadType>
struct TSlateDecl
{
	TSlateDecl(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, RequiredArgsPayloadType&& InRequiredArgs)
		: Widget(SlateDeclarativeInternals::Allocate<WidgetType>(SlateDeclarativeInternals::THasNew<WidgetType>()))
		, RequiredArgs(MoveTemp(InRequiredArgs))
	{
		Widget->SetDebugInfo(InType, InFile, OnLine, sizeof(WidgetType));
	}

	template<class ExposeAsWidgetType>
	TSlateDecl&& Expose(TSharedPtr<ExposeAsWidgetType>& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}
	template<class ExposeAsWidgetType>
	TSlateDecl&& Expose(TSharedRef<ExposeAsWidgetType>& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}
	template<class ExposeAsWidgetType>
	TSlateDecl&& Expose(TWeakPtr<ExposeAsWidgetType>& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}

	TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& InArgs) &&
	{
		Widget->SWidgetConstruct(InArgs);
		RequiredArgs.CallConstruct(Widget, InArgs);
		return Widget;
	}

	TSharedRef<WidgetType> Widget;
	RequiredArgsPayloadType RequiredArgs;
};

template<typename WidgetType, typename RequiredArgsPayloadType>
TSlateDecl<WidgetType, RequiredArgsPayloadType> MakeTDecl(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, RequiredArgsPayloadType&& InRequiredArgs)
{
	return TSlateDecl<WidgetType, RequiredArgsPayloadType>(InType, InFile, OnLine, Forward<RequiredArgsPayloadType>(InRequiredArgs));
}
