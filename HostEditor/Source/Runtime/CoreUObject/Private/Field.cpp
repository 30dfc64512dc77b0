#include "UObject/Field.h"
#include "UObject/Class.h"

FFieldClass::FFieldClass(const TCHAR* InCPPName, FFieldClass* InSuperClass)
	: Name(InCPPName)
	, SuperClass(InSuperClass)
{
}

bool FFieldClass::IsChildOf(const FFieldClass* InClass) const
{
	for (const FFieldClass* Class = this; Class; Class = Class->SuperClass)
	{
		if (Class == InClass)
		{
			return true;
		}
	}
	return false;
}

FFieldClass* FField::StaticClass()
{
	static FFieldClass* Class = new FFieldClass(TEXT("Field"), nullptr);
	return Class;
}

FField::FField(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	: Next(nullptr)
	, Owner(InOwner)
	, NamePrivate(InName)
	, FlagsPrivate(InObjectFlags)
{
}

FField::~FField()
{
}

UObject* FField::GetOwnerUObject() const
{
	FFieldVariant Current = Owner;
	while (Current.IsValid() && !Current.IsUObject())
	{
		Current = Current.ToField()->GetOwnerVariant();
	}
	return Current.ToUObject();
}

UStruct* FField::GetOwnerStruct() const
{
	return Cast<UStruct>(GetOwnerUObject());
}

UClass* FField::GetOwnerClass() const
{
	return Cast<UClass>(GetOwnerUObject());
}

FString FField::GetPathName() const
{
	FString Result;
	if (Owner.IsUObject())
	{
		Result = Owner.ToUObject()->GetPathName() + TEXT(":");
	}
	else if (Owner.IsValid())
	{
		Result = Owner.ToField()->GetPathName() + TEXT(".");
	}
	return Result + GetName();
}

FString FField::GetFullName() const
{
	return GetClass()->GetName() + TEXT(" ") + GetPathName();
}

#if WITH_EDITORONLY_DATA
namespace
{
	const FString& EmptyMetaDataValue()
	{
		static const FString* Empty = new FString();
		return *Empty;
	}
}

const FString& FField::GetMetaData(const TCHAR* Key) const
{
	const FString* Found = FindMetaData(Key);
	return Found ? *Found : EmptyMetaDataValue();
}

const FString& FField::GetMetaData(const FName& Key) const
{
	const FString* Found = FindMetaData(Key);
	return Found ? *Found : EmptyMetaDataValue();
}

const FString* FField::FindMetaData(const TCHAR* Key) const
{
	return FindMetaData(FName(Key, FNAME_Find));
}

const FString* FField::FindMetaData(const FName& Key) const
{
	return Key.IsNone() ? nullptr : MetaData.Find(Key);
}

bool FField::GetBoolMetaData(const TCHAR* Key) const
{
	return GetMetaData(Key).ToBool();
}

bool FField::GetBoolMetaData(const FName& Key) const
{
	return GetMetaData(Key).ToBool();
}

void FField::SetMetaData(const TCHAR* Key, const TCHAR* InValue)
{
	MetaData.Add(FName(Key), FString(InValue));
}

void FField::SetMetaData(const FName& Key, const TCHAR* InValue)
{
	MetaData.Add(Key, FString(InValue));
}

void FField::SetMetaData(const FName& Key, FString&& InValue)
{
	MetaData.Add(Key, MoveTemp(InValue));
}

void FField::RemoveMetaData(const TCHAR* Key)
{
	MetaData.Remove(FName(Key));
}
#endif

FText FField::GetDisplayNameText() const
{
#if WITH_EDITORONLY_DATA
	if (const FString* DisplayName = FindMetaData(TEXT("DisplayName")))
	{
		return FText::FromString(*DisplayName);
	}
#endif
	return FText::FromString(NameToDisplayString(GetName(), GetClass()->GetName() == TEXT("BoolProperty")));
}

FText FField::GetToolTipText(bool bShortTooltip) const
{
#if WITH_EDITORONLY_DATA
	if (bShortTooltip)
	{
		if (const FString* Short = FindMetaData(TEXT("ShortTooltip")))
		{
			return FText::FromString(*Short);
		}
	}
	if (const FString* ToolTip = FindMetaData(TEXT("ToolTip")))
	{
		return FText::FromString(*ToolTip);
	}
#endif
	return GetDisplayNameText();
}

FString NameToDisplayString(const FString& InDisplayName, const bool bIsBool)
{
	FString Source = InDisplayName;
	// A bool's "b" prefix is no part of its display name.
	if (bIsBool && Source.Len() > 1 && Source[0] == TEXT('b') && FChar::ToUpper(Source[1]) == Source[1] && FChar::IsAlpha(Source[1]))
	{
		Source = Source.RightChop(1);
	}
	FString Result;
	bool bInRun = false;
	for (int32 Index = 0; Index < Source.Len(); ++Index)
	{
		TCHAR Char = Source[Index];
		if (Char == TEXT('_'))
		{
			if (!Result.IsEmpty() && Result[Result.Len() - 1] != TEXT(' '))
			{
				Result.AppendChar(TEXT(' '));
			}
			bInRun = false;
			continue;
		}
		const bool bUpper = FChar::IsAlpha(Char) && FChar::ToUpper(Char) == Char;
		const bool bDigit = FChar::IsDigit(Char);
		if (Index > 0 && !Result.IsEmpty() && Result[Result.Len() - 1] != TEXT(' '))
		{
			const TCHAR Prev = Source[Index - 1];
			const bool bPrevLower = FChar::IsAlpha(Prev) && FChar::ToLower(Prev) == Prev;
			const bool bPrevUpper = FChar::IsAlpha(Prev) && !bPrevLower;
			const bool bPrevDigit = FChar::IsDigit(Prev);
			const bool bNextLower = Index + 1 < Source.Len() && FChar::IsAlpha(Source[Index + 1]) && FChar::ToLower(Source[Index + 1]) == Source[Index + 1];
			// Word breaks: "fooBar", "HTTPServer" before "Server", and between letters and digits.
			if ((bUpper && (bPrevLower || bPrevDigit)) || (bUpper && bPrevUpper && bNextLower) || (bDigit && !bPrevDigit && !bInRun))
			{
				Result.AppendChar(TEXT(' '));
			}
		}
		bInRun = bDigit;
		Result.AppendChar(Result.IsEmpty() || Result[Result.Len() - 1] == TEXT(' ') ? FChar::ToUpper(Char) : Char);
	}
	return Result;
}
