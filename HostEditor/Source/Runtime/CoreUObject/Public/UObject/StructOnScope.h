// Memory holding one instance of a reflected struct, constructed and destroyed through its reflection.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"

#include <stdlib.h>

class FStructOnScope
{
public:
	FStructOnScope()
		: ScriptStruct(nullptr)
		, SampleStructMemory(nullptr)
		, OwnsMemory(false)
	{
	}
	/** A new, default-constructed instance of the struct. */
	FStructOnScope(const UStruct* InScriptStruct)
		: FStructOnScope()
	{
		Initialize(InScriptStruct);
	}
	/** Wraps memory the caller owns: it is neither constructed nor destroyed here. */
	FStructOnScope(const UStruct* InScriptStruct, uint8* InData)
		: ScriptStruct(InScriptStruct)
		, SampleStructMemory(InData)
		, OwnsMemory(false)
	{
	}
	FStructOnScope(FStructOnScope&& InOther)
		: ScriptStruct(InOther.ScriptStruct)
		, SampleStructMemory(InOther.SampleStructMemory)
		, OwnsMemory(InOther.OwnsMemory)
	{
		InOther.ScriptStruct = nullptr;
		InOther.SampleStructMemory = nullptr;
		InOther.OwnsMemory = false;
	}
	FStructOnScope& operator=(FStructOnScope&& InOther)
	{
		if (this != &InOther)
		{
			Reset();
			ScriptStruct = InOther.ScriptStruct;
			SampleStructMemory = InOther.SampleStructMemory;
			OwnsMemory = InOther.OwnsMemory;
			InOther.ScriptStruct = nullptr;
			InOther.SampleStructMemory = nullptr;
			InOther.OwnsMemory = false;
		}
		return *this;
	}
	FStructOnScope(const FStructOnScope&) = delete;
	FStructOnScope& operator=(const FStructOnScope&) = delete;

	virtual ~FStructOnScope()
	{
		Destroy();
	}

	virtual uint8* GetStructMemory()
	{
		return SampleStructMemory;
	}
	virtual const uint8* GetStructMemory() const
	{
		return SampleStructMemory;
	}
	virtual const UStruct* GetStruct() const
	{
		return ScriptStruct;
	}
	virtual bool IsValid() const
	{
		return ScriptStruct != nullptr && SampleStructMemory != nullptr;
	}
	virtual void Destroy()
	{
		if (OwnsMemory && SampleStructMemory)
		{
			if (const UScriptStruct* AsScriptStruct = Cast<UScriptStruct>(ScriptStruct))
			{
				AsScriptStruct->DestroyStruct(SampleStructMemory);
			}
			free(SampleStructMemory);
		}
		SampleStructMemory = nullptr;
		OwnsMemory = false;
	}
	virtual void Reset()
	{
		Destroy();
		ScriptStruct = nullptr;
	}
	/** Replaces what this holds with a new, default-constructed instance of the struct. */
	void Initialize(const UStruct* InScriptStruct)
	{
		Destroy();
		ScriptStruct = InScriptStruct;
		const UScriptStruct* AsScriptStruct = Cast<UScriptStruct>(ScriptStruct);
		if (!AsScriptStruct)
		{
			return;
		}
		const size_t Alignment = size_t(AsScriptStruct->GetMinAlignment() > 0 ? AsScriptStruct->GetMinAlignment() : 1);
		const size_t Size = size_t(AsScriptStruct->GetStructureSize() > 0 ? AsScriptStruct->GetStructureSize() : 1);
		SampleStructMemory = static_cast<uint8*>(aligned_alloc(Alignment, (Size + Alignment - 1) / Alignment * Alignment));
		AsScriptStruct->InitializeStruct(SampleStructMemory);
		OwnsMemory = true;
	}

protected:
	const UStruct* ScriptStruct;
	uint8* SampleStructMemory;
	bool OwnsMemory;
};
