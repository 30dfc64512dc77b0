#include "UObject/WeakObjectPtr.h"
#include "UObject/Object.h"
#include "UObject/UObjectArray.h"
#include "UObjectInternal.h"

void FWeakObjectPtr::operator=(const UObject* Object)
{
	FUObjectArray& Array = UObjectInternal::GetObjectArray();
	if (Object && Array.ObjectToObjectItem(Object))
	{
		ObjectIndex = Array.ObjectToIndex(Object);
		ObjectSerialNumber = Array.AllocateSerialNumber(ObjectIndex);
	}
	else
	{
		Reset();
	}
}

UObject* FWeakObjectPtr::Internal_Get(bool bEvenIfPendingKill) const
{
	if (ObjectSerialNumber == 0)
	{
		return nullptr;
	}
	const FUObjectItem* Item = UObjectInternal::GetObjectArray().IndexToObject(ObjectIndex);
	// A slot reused by another object has another serial number.
	if (!Item || !Item->Object || Item->SerialNumber != ObjectSerialNumber)
	{
		return nullptr;
	}
	if (!bEvenIfPendingKill && (Item->IsPendingKill() || Item->IsUnreachable()))
	{
		return nullptr;
	}
	return static_cast<UObject*>(static_cast<UObjectBaseUtility*>(Item->Object));
}

UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
	return Internal_Get(bEvenIfPendingKill);
}

UObject* FWeakObjectPtr::Get() const
{
	return Internal_Get(false);
}

UObject* FWeakObjectPtr::GetEvenIfUnreachable() const
{
	return Internal_Get(true);
}

bool FWeakObjectPtr::IsValid(bool bEvenIfPendingKill, bool bThreadsafeTest) const
{
	return Internal_Get(bEvenIfPendingKill) != nullptr;
}

bool FWeakObjectPtr::IsValid() const
{
	return Internal_Get(false) != nullptr;
}

bool FWeakObjectPtr::IsStale(bool bIncludingIfPendingKill, bool bThreadsafeTest) const
{
	if (ObjectSerialNumber == 0)
	{
		return false;
	}
	return Internal_Get(!bIncludingIfPendingKill) == nullptr;
}
