#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

FSoftObjectPath::FSoftObjectPath(const UObject* InObject)
{
	if (InObject)
	{
		Path = InObject->GetPathName();
	}
}

void FSoftObjectPath::SetPath(const FString& InPath)
{
	FString Trimmed = InPath.TrimStartAndEnd();
	int32 Quote = INDEX_NONE;
	if (Trimmed.FindChar(TEXT('\''), Quote) && Trimmed.Len() >= Quote + 2 && Trimmed[Trimmed.Len() - 1] == TEXT('\''))
	{
		Trimmed = Trimmed.Mid(Quote + 1, Trimmed.Len() - Quote - 2);
	}
	Path = Trimmed == TEXT("None") ? FString() : Trimmed;
}

FString FSoftObjectPath::GetAssetPathString() const
{
	int32 Colon;
	return Path.FindChar(TEXT(':'), Colon) ? Path.Left(Colon) : Path;
}

FString FSoftObjectPath::GetSubPathString() const
{
	int32 Colon;
	return Path.FindChar(TEXT(':'), Colon) ? Path.RightChop(Colon + 1) : FString();
}

FString FSoftObjectPath::GetLongPackageName() const
{
	const FString Asset = GetAssetPathString();
	int32 Dot;
	return Asset.FindChar(TEXT('.'), Dot) ? Asset.Left(Dot) : Asset;
}

FString FSoftObjectPath::GetAssetName() const
{
	const FString Asset = GetAssetPathString();
	int32 Dot;
	if (Asset.FindChar(TEXT('.'), Dot))
	{
		return Asset.RightChop(Dot + 1);
	}
	int32 Slash;
	return Asset.FindLastChar(TEXT('/'), Slash) ? Asset.RightChop(Slash + 1) : Asset;
}

UObject* FSoftObjectPath::ResolveObject() const
{
	return IsNull() ? nullptr : StaticFindObject(UObject::StaticClass(), nullptr, *Path);
}

UObject* FSoftObjectPath::TryLoad() const
{
	return IsNull() ? nullptr : StaticLoadObject(UObject::StaticClass(), nullptr, *Path, nullptr, LOAD_NoWarn);
}

FSoftObjectPtr::FSoftObjectPtr(const UObject* Object)
	: ObjectPath(Object)
	, WeakPtr(Object)
{
}

void FSoftObjectPtr::operator=(const UObject* Object)
{
	ObjectPath = FSoftObjectPath(Object);
	WeakPtr = Object;
}

UObject* FSoftObjectPtr::Get() const
{
	if (UObject* Cached = WeakPtr.Get())
	{
		return Cached;
	}
	UObject* Resolved = ObjectPath.ResolveObject();
	WeakPtr = Resolved;
	return Resolved;
}

UObject* FSoftObjectPtr::LoadSynchronous() const
{
	if (UObject* Loaded = Get())
	{
		return Loaded;
	}
	UObject* Loaded = ObjectPath.TryLoad();
	WeakPtr = Loaded;
	return Loaded;
}
