// What Live Link moves: subject names and keys, frame times, and static and frame data of any role,
// each held in a wrapper that knows the data's reflected struct.
#pragma once

#include "CoreMinimal.h"
#include "HAL/PlatformTime.h"
#include "Math/Transform.h"
#include "Misc/FrameRate.h"
#include "Misc/FrameTime.h"
#include "Misc/Guid.h"
#include "Misc/QualifiedFrameTime.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"
#include "UObject/ObjectMacros.h"
#include "UObject/StructOnScope.h"
#include "LiveLinkTypes.generated.h"

// The host reflects the members of these structs whose types its reflection knows; the others (keys,
// frame times, transforms) are plain members here. Copies go through the structs' own C++ copy either way.

USTRUCT(BlueprintType)
struct FLiveLinkSubjectName
{
public:
	GENERATED_BODY()

	FLiveLinkSubjectName() = default;
	FLiveLinkSubjectName(FName InName)
		: Name(InName)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Live Link")
	FName Name;

	bool IsNone() const
	{
		return Name.IsNone();
	}
	FString ToString() const
	{
		return Name.ToString();
	}
	operator FName&()
	{
		return Name;
	}
	operator const FName&() const
	{
		return Name;
	}
	bool operator==(const FLiveLinkSubjectName& Other) const
	{
		return Name == Other.Name;
	}
	bool operator==(const FName Other) const
	{
		return Name == Other;
	}
};

USTRUCT(BlueprintType)
struct LIVELINKINTERFACE_API FLiveLinkSubjectKey
{
	GENERATED_BODY()

	FGuid Source;

	FLiveLinkSubjectName SubjectName;

	FLiveLinkSubjectKey() = default;
	FLiveLinkSubjectKey(FGuid InSource, FName InSubjectName)
		: Source(InSource)
		, SubjectName(InSubjectName)
	{
	}
	FLiveLinkSubjectKey(const FLiveLinkSubjectKey& Rhs)
		: Source(Rhs.Source)
		, SubjectName(Rhs.SubjectName)
	{
	}
	FLiveLinkSubjectKey& operator=(const FLiveLinkSubjectKey& Rhs) = default;

	bool operator==(const FLiveLinkSubjectKey& Other) const
	{
		return SubjectName == Other.SubjectName && Source == Other.Source;
	}
	bool operator!=(const FLiveLinkSubjectKey& Other) const
	{
		return !(*this == Other);
	}
	friend uint32 GetTypeHash(const FLiveLinkSubjectKey& SubjectKey)
	{
		return GetTypeHash(SubjectKey.Source) + GetTypeHash(SubjectKey.SubjectName.Name) * 13;
	}
};

USTRUCT()
struct FLiveLinkWorldTime
{
public:
	GENERATED_BODY()

public:
	/** Now, on this machine's clock. */
	FLiveLinkWorldTime()
		: Offset(0.0)
	{
		Time = FPlatformTime::Seconds();
	}
	/** A time on the source's clock; the offset maps it onto this machine's clock as of now. */
	FLiveLinkWorldTime(const double InTime)
		: Time(InTime)
	{
		Offset = FPlatformTime::Seconds() - InTime;
	}
	explicit FLiveLinkWorldTime(const double InTime, const double InOffset)
		: Time(InTime)
		, Offset(InOffset)
	{
	}

	double GetSourceTime() const
	{
		return Time;
	}
	double GetOffset() const
	{
		return Offset;
	}
	double GetOffsettedTime() const
	{
		return Time + Offset;
	}
	void SetClockOffset(double ClockOffset)
	{
		Offset = ClockOffset;
	}

private:
	double Time;
	double Offset;
};

USTRUCT(BlueprintType)
struct LIVELINKINTERFACE_API FLiveLinkTime
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "LiveLink")
	double WorldTime;

	FQualifiedFrameTime SceneTime;

	FLiveLinkTime()
		: WorldTime(0.0)
		, SceneTime()
	{
	}
	FLiveLinkTime(double InWorldTime, const FQualifiedFrameTime& InSceneTime)
		: WorldTime(InWorldTime)
		, SceneTime(InSceneTime)
	{
	}
};

USTRUCT(BlueprintType)
struct LIVELINKINTERFACE_API FLiveLinkMetaData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LiveLink")
	TMap<FName, FString> StringMetaData;

	FQualifiedFrameTime SceneTime;
};

using FLiveLinkFrameIdentifier = int32;

/** What every frame of a subject carries, whatever its role. */
USTRUCT(BlueprintType)
struct LIVELINKINTERFACE_API FLiveLinkBaseFrameData
{
	GENERATED_BODY();

	/** When the frame was made. */
	FLiveLinkWorldTime WorldTime;

	FLiveLinkMetaData MetaData;

	/** One value per name of the static data's PropertyNames. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LiveLink")
	TArray<float> PropertyValues;

	/** Set by the client when the frame arrives. */
	FLiveLinkTime ArrivalTime;

	/** Set by the client when the frame arrives. */
	FLiveLinkFrameIdentifier FrameId = INDEX_NONE;

	FLiveLinkTime GetLiveLinkTime() const
	{
		return FLiveLinkTime(WorldTime.GetOffsettedTime(), MetaData.SceneTime);
	}
};

/** What a subject keeps while its frames stream: the same for every frame. */
USTRUCT(BlueprintType)
struct LIVELINKINTERFACE_API FLiveLinkBaseStaticData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LiveLink")
	TArray<FName> PropertyNames;

	bool FindPropertyValue(const FLiveLinkBaseFrameData& FrameData, const FName PropertyName, float& OutValue) const
	{
		if (PropertyNames.Num() == FrameData.PropertyValues.Num())
		{
			const int32 FoundIndex = PropertyNames.Find(PropertyName);
			if (FoundIndex != INDEX_NONE)
			{
				OutValue = FrameData.PropertyValues[FoundIndex];
				return true;
			}
		}
		return false;
	}
};

USTRUCT(BlueprintType)
struct LIVELINKINTERFACE_API FLiveLinkBaseBlueprintData
{
	GENERATED_BODY();

	FLiveLinkBaseBlueprintData() = default;
	virtual ~FLiveLinkBaseBlueprintData() = default;
};

/** Data of a struct derived from BaseType, owned here, with the struct it is; moved, never copied. */
template<typename BaseType>
class FLiveLinkBaseDataStruct
{
public:
	FLiveLinkBaseDataStruct() = default;
	FLiveLinkBaseDataStruct(const UScriptStruct* InType, BaseType* InData)
		: WrappedStruct(InType, reinterpret_cast<uint8*>(InData))
	{
	}
	FLiveLinkBaseDataStruct(const UScriptStruct* InType)
		: WrappedStruct(InType)
	{
	}
	FLiveLinkBaseDataStruct(FLiveLinkBaseDataStruct&& InOther)
		: WrappedStruct(MoveTemp(InOther.WrappedStruct))
	{
	}

public:
	bool IsValid() const
	{
		return GetBaseData() != nullptr;
	}
	void Reset()
	{
		WrappedStruct.Reset();
	}
	BaseType* GetBaseData()
	{
		return reinterpret_cast<BaseType*>(WrappedStruct.GetStructMemory());
	}
	const BaseType* GetBaseData() const
	{
		return reinterpret_cast<const BaseType*>(WrappedStruct.GetStructMemory());
	}
	const UScriptStruct* GetStruct() const
	{
		return ::Cast<UScriptStruct>(WrappedStruct.GetStruct());
	}

	template<typename DataType>
	void InitializeWith(const DataType* InData)
	{
		static_assert(std::is_base_of<BaseType, DataType>::value, "'DataType' template parameter must be derived from 'BaseType' to InitializeWith.");
		InitializeWith(DataType::StaticStruct(), InData);
	}
	/** Replaces what this holds with a copy of the data, of the given struct. */
	void InitializeWith(const UScriptStruct* InOtherStruct, const BaseType* InData)
	{
		check(InOtherStruct);
		WrappedStruct.Initialize(InOtherStruct);
		if (InData)
		{
			GetStruct()->CopyScriptStruct(GetBaseData(), InData);
		}
	}
	void InitializeWith(const FLiveLinkBaseDataStruct& InOther)
	{
		WrappedStruct.Initialize(InOther.GetStruct());
		if (InOther.GetBaseData())
		{
			GetStruct()->CopyScriptStruct(GetBaseData(), InOther.GetBaseData());
		}
	}

	template<typename Type>
	Type* Cast()
	{
		return FCastImpl<Type>::Cast(GetStruct(), GetBaseData());
	}
	template<typename Type>
	const Type* Cast() const
	{
		return FCastImpl<Type>::ConstCast(GetStruct(), GetBaseData());
	}

	FLiveLinkBaseDataStruct& operator=(FLiveLinkBaseDataStruct&& InOther)
	{
		WrappedStruct = MoveTemp(InOther.WrappedStruct);
		return *this;
	}

protected:
	template<typename Type>
	struct FCastImpl
	{
		static Type* Cast(const UScriptStruct* ScriptStruct, BaseType* BaseData)
		{
			static_assert(std::is_base_of<BaseType, Type>::value, "'Type' template parameter must be derived from 'BaseType' to Cast.");
			if (std::is_same<Type, BaseType>::value)
			{
				return static_cast<Type*>(BaseData);
			}
			if (ScriptStruct && ScriptStruct->IsChildOf(Type::StaticStruct()))
			{
				return static_cast<Type*>(BaseData);
			}
			return nullptr;
		}
		static const Type* ConstCast(const UScriptStruct* ScriptStruct, const BaseType* BaseData)
		{
			return const_cast<const Type*>(Cast(ScriptStruct, const_cast<BaseType*>(BaseData)));
		}
	};

protected:
	FStructOnScope WrappedStruct;
};

using FLiveLinkStaticDataStruct = FLiveLinkBaseDataStruct<FLiveLinkBaseStaticData>;
using FLiveLinkFrameDataStruct = FLiveLinkBaseDataStruct<FLiveLinkBaseFrameData>;
using FLiveLinkBlueprintDataStruct = FLiveLinkBaseDataStruct<FLiveLinkBaseBlueprintData>;

/** A subject's static data and one frame, as an evaluation hands them out. */
struct FLiveLinkSubjectFrameData
{
public:
	FLiveLinkStaticDataStruct StaticData;
	FLiveLinkFrameDataStruct FrameData;
};
