/*
 * Reads and writes an asset as one text object: a "Begin Object Class=<path> Name="<name>"" line,
 * then one "<property>=<value>" line per saved reflected property, then "CustomProperties <kind>
 * ..." lines for data reflection does not reach, then "End Object". Export writes that form. Parse
 * checks the layout line by line into an FAssetFileContents without touching any object.
 * Instantiate then makes the object in a package, applies each value through the property's text
 * import, and applies each custom line through the handler found for the class. A failure in
 * Instantiate discards the half-made object, so callers get a complete asset or none.
 */
#include "AssetFile.h"

#include "Animation/Skeleton.h"
#include "Misc/Parse.h"
#include "ReferenceSkeleton.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
	// Markers matched case-sensitively at the start of a line after its blanks, both in Parse and
	// as Export writes them.
	const TCHAR* const BeginObject = TEXT("Begin Object");
	const TCHAR* const EndObject = TEXT("End Object");
	const TCHAR* const CustomProperties = TEXT("CustomProperties");

	// Only space and tab count as blanks; Parse drops a trailing carriage return, and any other
	// control character on a line is refused there.
	bool IsBlank(TCHAR Character)
	{
		return Character == TEXT(' ') || Character == TEXT('\t');
	}

	// ASCII letters and underscore, plus digits after the first character: "Bone2" passes, while
	// "2Bone" stops at once with nothing read.
	bool IsIdentifierCharacter(TCHAR Character, bool bFirst)
	{
		return (Character >= TEXT('A') && Character <= TEXT('Z')) || (Character >= TEXT('a') && Character <= TEXT('z')) || Character == TEXT('_') || (!bFirst && Character >= TEXT('0') && Character <= TEXT('9'));
	}

	void SkipBlanks(const FString& Text, int32& Position)
	{
		while (Position < Text.Len() && IsBlank(Text[Position]))
		{
			++Position;
		}
	}

	// True when only blanks remain, including when Position is already at the end; Position is
	// taken by value, so the caller's cursor does not move.
	bool IsOnlyBlanksFrom(const FString& Text, int32 Position)
	{
		SkipBlanks(Text, Position);
		return Position == Text.Len();
	}

	/** Reads "Key=" at Position; the key must be exactly Key. */
	bool ReadKey(const FString& Text, int32& Position, const TCHAR* Key)
	{
		// Mid clamps at the end of the text, so a line shorter than the key fails the comparison
		// rather than reading past it.
		const FString Expected = FString(Key) + TEXT("=");
		if (!Text.Mid(Position, Expected.Len()).Equals(Expected, ESearchCase::CaseSensitive))
		{
			return false;
		}
		Position += Expected.Len();
		return true;
	}

	/** An optionally signed decimal number that fits an int32. */
	bool ReadInteger(const FString& Text, int32& Position, int32& OutValue)
	{
		// Digits accumulate in an int64 and stop once past MAX_int32 + 1, the magnitude of
		// MIN_int32, so a long run cannot overflow and "-2147483648" still reads; "2147483648"
		// gets through the loop but is refused by the range test. Position moves only on success.
		int64 Value = 0;
		bool bNegative = false;
		int32 Cursor = Position;
		if (Cursor < Text.Len() && Text[Cursor] == TEXT('-'))
		{
			bNegative = true;
			++Cursor;
		}
		const int32 FirstDigit = Cursor;
		while (Cursor < Text.Len() && Text[Cursor] >= TEXT('0') && Text[Cursor] <= TEXT('9'))
		{
			Value = Value * 10 + (Text[Cursor] - TEXT('0'));
			if (Value > int64(MAX_int32) + 1)
			{
				return false;
			}
			++Cursor;
		}
		// A lone "-" or a non-digit at Position is refused.
		if (Cursor == FirstDigit)
		{
			return false;
		}
		Value = bNegative ? -Value : Value;
		if (Value > MAX_int32 || Value < MIN_int32)
		{
			return false;
		}
		OutValue = int32(Value);
		Position = Cursor;
		return true;
	}

	// Inclusive range test, used with the UTF-16 lead (D800-DBFF) and trail (DC00-DFFF) surrogate
	// blocks.
	bool IsSurrogate(TCHAR Character, TCHAR First, TCHAR Last)
	{
		return Character >= First && Character <= Last;
	}

	/**
	 * Quoted text with what a line of UTF-8 cannot carry written as escapes the reader takes back:
	 * control characters (a line break would end the line, the others are refused on reading) by their
	 * octal codes, and a surrogate without its pair (UTF-8 has no form for it) by its \u code.
	 */
	FString KeepOnOneLine(const FString& Text)
	{
		FString Result;
		Result.Reserve(Text.Len());
		for (int32 Index = 0; Index < Text.Len(); ++Index)
		{
			const TCHAR Character = Text[Index];
			const bool bLead = IsSurrogate(Character, 0xD800, 0xDBFF);
			const bool bTrail = IsSurrogate(Character, 0xDC00, 0xDFFF);
			// A lead counts as paired when a trail follows it, and a trail when a lead precedes
			// it; both halves of a valid pair are copied as they are.
			const bool bPaired = (bLead && Index + 1 < Text.Len() && IsSurrogate(Text[Index + 1], 0xDC00, 0xDFFF)) || (bTrail && Index > 0 && IsSurrogate(Text[Index - 1], 0xD800, 0xDBFF));
			// Line breaks get their short escapes before the octal branch is reached, so a line
			// feed is written "\n" rather than "\012".
			if (Character == TEXT('\n'))
			{
				Result += TEXT("\\n");
			}
			else if (Character == TEXT('\r'))
			{
				Result += TEXT("\\r");
			}
			else if (Character < 0x20 && Character != TEXT('\t'))
			{
				// Always three digits: the reader takes at most three, so a digit after it stays a digit.
				Result += FString::Printf(TEXT("\\%03o"), uint32(Character));
			}
			else if ((bLead || bTrail) && !bPaired)
			{
				Result += FString::Printf(TEXT("\\u%04X"), uint32(Character));
			}
			else
			{
				Result.AppendChar(Character);
			}
		}
		return Result;
	}

	FString AtLine(int32 Line, const FString& Message)
	{
		// Prefixes a message with the 1-based line number, counted the way Parse counts lines.
		return FString::Printf(TEXT("line %d: %s"), Line, *Message);
	}

	/** Collects what a property's text import reports. */
	class FImportErrors : public FOutputDevice
	{
	public:
		// Messages are joined with "; " in the order they arrive; the text stays empty when the
		// import reported nothing.
		FString Text;

		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (!Text.IsEmpty())
			{
				Text += TEXT("; ");
			}
			Text += V;
		}
	};

	// Data that reflection does not reach, written as custom property lines of the classes that have it.
	// The skeleton's bones are the engine's example: its reference skeleton is not a reflected property.
	struct FCustomDataHandler
	{
		// Export appends whole lines to the text being written; Import handles one parsed custom
		// line and fills OutError when it refuses it.
		UClass* (*GetClass)();
		void (*Export)(const UObject& Asset, FString& OutText);
		bool (*Import)(UObject& Asset, const FAssetFileCustomLine& Line, FString& OutError);
	};

	UClass* GetSkeletonClass()
	{
		return USkeleton::StaticClass();
	}

	/** As many digits as the engine line's transform components need to read back unchanged. */
	FString FormatComponent(FVector::FReal Value)
	{
		// %.17g for double and %.9g for float give enough digits for strtod to return the same
		// value: 0.1 as a double is written 0.10000000000000001.
		return FString::Printf(sizeof(FVector::FReal) == sizeof(double) ? TEXT("%.17g") : TEXT("%.9g"), double(Value));
	}

	/** The engine's text form of a transform's struct: "(Rotation=(X=..,W=..),Translation=(..),Scale3D=(..))". */
	FString FormatPose(const FTransform& Pose)
	{
		const FQuat Rotation = Pose.GetRotation();
		const FVector Translation = Pose.GetTranslation();
		const FVector Scale = Pose.GetScale3D();
		return FString::Printf(TEXT("(Rotation=(X=%s,Y=%s,Z=%s,W=%s),Translation=(X=%s,Y=%s,Z=%s),Scale3D=(X=%s,Y=%s,Z=%s))"),
			*FormatComponent(Rotation.X), *FormatComponent(Rotation.Y), *FormatComponent(Rotation.Z), *FormatComponent(Rotation.W),
			*FormatComponent(Translation.X), *FormatComponent(Translation.Y), *FormatComponent(Translation.Z),
			*FormatComponent(Scale.X), *FormatComponent(Scale.Y), *FormatComponent(Scale.Z));
	}

	bool ReadComponent(const FString& Text, int32& Position, const TCHAR* Key, FVector::FReal& OutValue)
	{
		if (!ReadKey(Text, Position, Key))
		{
			return false;
		}
		// The scan takes every character a decimal number may use, and strtod must then consume
		// all of it. "1.5e-3" reads, but "1-2" is scanned whole and strtod stops at the minus, so
		// the component is refused. A value too large for a double comes back as an infinity and
		// is refused, as is NaN.
		int32 End = Position;
		while (End < Text.Len() && (FChar::IsDigit(Text[End]) || Text[End] == TEXT('-') || Text[End] == TEXT('+') || Text[End] == TEXT('.') || Text[End] == TEXT('e') || Text[End] == TEXT('E')))
		{
			++End;
		}
		const std::string Number = TCHAR_TO_UTF8(*Text.Mid(Position, End - Position));
		char* NumberEnd = nullptr;
		const double Value = std::strtod(Number.c_str(), &NumberEnd);
		if (Number.empty() || NumberEnd != Number.c_str() + Number.size() || !std::isfinite(Value))
		{
			return false;
		}
		OutValue = FVector::FReal(Value);
		Position = End;
		return true;
	}

	/** Reads "(X=..,Y=..,...)" with the keys given, in order. */
	bool ReadComponents(const FString& Text, int32& Position, const TCHAR* const* Keys, int32 NumKeys, FVector::FReal* OutValues)
	{
		// Commas separate the keys and no blanks are allowed: "(X=1,Y=2,Z=3)" reads with keys X, Y
		// and Z, while "(X=1, Y=2,Z=3)" fails at the blank.
		if (Position >= Text.Len() || Text[Position] != TEXT('('))
		{
			return false;
		}
		++Position;
		for (int32 Index = 0; Index < NumKeys; ++Index)
		{
			if ((Index > 0 && (Position >= Text.Len() || Text[Position++] != TEXT(','))) || !ReadComponent(Text, Position, Keys[Index], OutValues[Index]))
			{
				return false;
			}
		}
		return Position < Text.Len() && Text[Position++] == TEXT(')');
	}

	bool ReadPose(const FString& Text, int32& Position, FTransform& OutPose)
	{
		static const TCHAR* const QuatKeys[] = { TEXT("X"), TEXT("Y"), TEXT("Z"), TEXT("W") };
		FVector::FReal Rotation[4];
		FVector::FReal Translation[3];
		FVector::FReal Scale[3];
		// The three parts are fixed in name and order, and translation and scale reuse the first
		// three quaternion keys, X, Y and Z. Position may have moved when reading fails, and the
		// only caller turns that into an error.
		const bool bRead = ReadKey(Text, Position, TEXT("Pose")) && Position < Text.Len() && Text[Position++] == TEXT('(') &&
						   ReadKey(Text, Position, TEXT("Rotation")) && ReadComponents(Text, Position, QuatKeys, 4, Rotation) && Position < Text.Len() && Text[Position++] == TEXT(',') &&
						   ReadKey(Text, Position, TEXT("Translation")) && ReadComponents(Text, Position, QuatKeys, 3, Translation) && Position < Text.Len() && Text[Position++] == TEXT(',') &&
						   ReadKey(Text, Position, TEXT("Scale3D")) && ReadComponents(Text, Position, QuatKeys, 3, Scale) && Position < Text.Len() && Text[Position++] == TEXT(')');
		// A rotation whose four components are all zero is refused, even when every number read is
		// finite.
		if (!bRead || (Rotation[0] == 0 && Rotation[1] == 0 && Rotation[2] == 0 && Rotation[3] == 0))
		{
			return false;
		}
		OutPose = FTransform(FQuat(Rotation[0], Rotation[1], Rotation[2], Rotation[3]), FVector(Translation[0], Translation[1], Translation[2]), FVector(Scale[0], Scale[1], Scale[2]));
		return true;
	}

	// Exact comparison: a pose that equals the identity only within float tolerance is still
	// written out.
	bool IsIdentityPose(const FTransform& Pose)
	{
		return Pose.GetRotation() == FQuat::Identity && Pose.GetTranslation() == FVector::ZeroVector && Pose.GetScale3D() == FVector::OneVector;
	}

	void ExportSkeleton(const UObject& Asset, FString& OutText)
	{
		const USkeleton& Skeleton = static_cast<const USkeleton&>(Asset);
		const FReferenceSkeleton& Reference = Skeleton.GetReferenceSkeleton();
		// Raw bones are written in index order, so each parent index points to a line already
		// written and ImportSkeleton's earlier-bone rule holds on reading.
		for (int32 BoneIndex = 0; BoneIndex < Reference.GetRawBoneNum(); ++BoneIndex)
		{
			const FMeshBoneInfo& Bone = Reference.GetRawRefBoneInfo()[BoneIndex];
			const FTransform& Pose = Reference.GetRawRefBonePose()[BoneIndex];
			// Files written before skeletons kept a reference pose read as the identity, so it is left out.
			const FString PoseText = IsIdentityPose(Pose) ? FString() : TEXT(" Pose=") + FormatPose(Pose);
			OutText += FString::Printf(TEXT("\t%s Bone Name=%s Parent=%d%s\n"), CustomProperties, *AssetFile::QuoteString(Bone.Name.ToString()), Bone.ParentIndex, *PoseText);
		}
		// Virtual bones come after every bone, so both names they give already exist when
		// AddNewVirtualBone runs on import.
		for (const FVirtualBone& Bone : Skeleton.GetVirtualBones())
		{
			OutText += FString::Printf(TEXT("\t%s VirtualBone Source=%s Target=%s\n"), CustomProperties, *AssetFile::QuoteString(Bone.SourceBoneName.ToString()), *AssetFile::QuoteString(Bone.TargetBoneName.ToString()));
		}
	}

	// Skips blanks, then reads Key="..."; an empty string, or one that makes a None name, is
	// refused.
	bool ReadNameAttribute(const FString& Text, int32& Position, const TCHAR* Key, FName& OutName)
	{
		FString Value;
		SkipBlanks(Text, Position);
		if (!ReadKey(Text, Position, Key) || !AssetFile::ReadQuotedString(Text, Position, Value) || Value.IsEmpty())
		{
			return false;
		}
		OutName = FName(*Value);
		return !OutName.IsNone();
	}

	bool ImportSkeleton(UObject& Asset, const FAssetFileCustomLine& Line, FString& OutError)
	{
		USkeleton& Skeleton = static_cast<USkeleton&>(Asset);
		int32 Position = 0;
		// A bone line is Name="<name>" Parent=<int> with an optional Pose=(...), and blanks are
		// allowed between the attributes.
		if (Line.Kind == TEXT("Bone"))
		{
			FName BoneName;
			int32 Parent = INDEX_NONE;
			if (!ReadNameAttribute(Line.Text, Position, TEXT("Name"), BoneName))
			{
				OutError = TEXT("a bone needs Name=\"<bone name>\"");
				return false;
			}
			SkipBlanks(Line.Text, Position);
			if (!ReadKey(Line.Text, Position, TEXT("Parent")) || !ReadInteger(Line.Text, Position, Parent))
			{
				OutError = TEXT("a bone needs Parent=<index of an earlier bone, or -1 for the root>");
				return false;
			}
			FTransform Pose = FTransform::Identity;
			SkipBlanks(Line.Text, Position);
			// The pose is optional: with nothing after Parent the bone keeps the identity,
			// matching the identity poses ExportSkeleton leaves out.
			if (Position < Line.Text.Len() && !ReadPose(Line.Text, Position, Pose))
			{
				OutError = FString::Printf(TEXT("bone \"%s\": a reference pose is Pose=(Rotation=(X=,Y=,Z=,W=),Translation=(X=,Y=,Z=),Scale3D=(X=,Y=,Z=)) with finite numbers and a rotation other than zero"), *BoneName.ToString());
				return false;
			}
			if (!IsOnlyBlanksFrom(Line.Text, Position))
			{
				OutError = FString::Printf(TEXT("bone \"%s\": unexpected text after its parent and pose"), *BoneName.ToString());
				return false;
			}
			const FReferenceSkeleton& Reference = Skeleton.GetReferenceSkeleton();
			const int32 NumBones = Reference.GetRawBoneNum();
			if (Reference.FindRawBoneIndex(BoneName) != INDEX_NONE)
			{
				OutError = FString::Printf(TEXT("bone \"%s\" is listed twice"), *BoneName.ToString());
				return false;
			}
			// Bones must arrive parents first, and only the first bone is a root. With no bones
			// yet, Parent must be -1; after that it must lie in 0 to NumBones-1. With two bones
			// read, Parent=1 is accepted, while Parent=2 and a second -1 are refused.
			if (Parent == INDEX_NONE ? NumBones != 0 : (Parent < 0 || Parent >= NumBones))
			{
				OutError = FString::Printf(TEXT("bone \"%s\" has parent %d, which is not an earlier bone (only the first bone is the root)"), *BoneName.ToString(), Parent);
				return false;
			}
			// Each bone line is added through its own modifier, scoped to this call.
			FReferenceSkeletonModifier Modifier(&Skeleton);
			Modifier.Add(FMeshBoneInfo(BoneName, BoneName.ToString(), Parent), Pose);
			return true;
		}
		if (Line.Kind == TEXT("VirtualBone"))
		{
			FName Source;
			FName Target;
			if (!ReadNameAttribute(Line.Text, Position, TEXT("Source"), Source) || !ReadNameAttribute(Line.Text, Position, TEXT("Target"), Target) || !IsOnlyBlanksFrom(Line.Text, Position))
			{
				OutError = TEXT("a virtual bone needs Source=\"<bone>\" Target=\"<bone>\"");
				return false;
			}
			// AddNewVirtualBone decides whether the pair is valid; a false return is reported as a
			// missing or repeated bone.
			if (!Skeleton.AddNewVirtualBone(Source, Target))
			{
				OutError = FString::Printf(TEXT("virtual bone from \"%s\" to \"%s\" names a missing bone or is listed twice"), *Source.ToString(), *Target.ToString());
				return false;
			}
			return true;
		}
		// Any other kind of custom line on a skeleton is an error rather than skipped.
		OutError = FString::Printf(TEXT("a skeleton has no custom data \"%s\""), *Line.Kind);
		return false;
	}

	// Searched in order by FindCustomDataHandler, where the first entry whose class the asset's
	// class derives from is used.
	const FCustomDataHandler CustomDataHandlers[] = {
		{ &GetSkeletonClass, &ExportSkeleton, &ImportSkeleton },
	};

	const FCustomDataHandler* FindCustomDataHandler(const UClass* Class)
	{
		for (const FCustomDataHandler& Handler : CustomDataHandlers)
		{
			// IsChildOf matches the class itself as well as its subclasses, so subclasses of a
			// listed class share its handler.
			if (Class->IsChildOf(Handler.GetClass()))
			{
				return &Handler;
			}
		}
		return nullptr;
	}

	/** Properties as written: the reflected ones that are saved, in the class's order. */
	TArray<FProperty*> GetSavedProperties(const UClass* Class)
	{
		TArray<FProperty*> Properties;
		// TFieldIterator includes inherited properties by default, so a subclass also writes its
		// parents' saved properties.
		for (TFieldIterator<FProperty> It(Class); It; ++It)
		{
			if (!It->HasAnyPropertyFlags(CPF_Transient))
			{
				Properties.Add(*It);
			}
		}
		return Properties;
	}
}

void AssetFile::DiscardObject(UObject* Object)
{
	// With RF_Public and RF_Standalone cleared, the object is no longer kept by those flags, so
	// the collection right after can take it and free its name in the package.
	Object->ClearFlags(RF_Public | RF_Standalone);
#if ENGINE_MAJOR_VERSION >= 5
	Object->MarkAsGarbage();
#else
	Object->MarkPendingKill();
#endif
	CollectGarbage();
}

const TCHAR* AssetFile::GetExtension()
{
	return TEXT(".t3d");
}

FString AssetFile::QuoteString(const FString& Text)
{
	// ReplaceCharWithEscapedChar escapes quotes, backslashes and the common control characters
	// first, then KeepOnOneLine escapes what is left that a line cannot carry. The result is one
	// quoted line that ReadQuotedString takes back.
	return FString(TEXT("\"")) + KeepOnOneLine(Text.ReplaceCharWithEscapedChar()) + TEXT("\"");
}

bool AssetFile::ReadQuotedString(const FString& Text, int32& Position, FString& OutValue)
{
	// A position outside the text is refused. On success, Position ends just past the closing
	// quote and OutValue holds the unescaped text; on failure neither is changed.
	if (Position < 0 || Position >= Text.Len())
	{
		return false;
	}
	FString Value;
	int32 NumCharsRead = 0;
	if (!FParse::QuotedString(*Text + Position, Value, &NumCharsRead))
	{
		return false;
	}
	OutValue = MoveTemp(Value);
	Position += NumCharsRead;
	return true;
}

bool AssetFile::Parse(const FString& Text, FAssetFileContents& OutContents, FString& OutError)
{
	FAssetFileContents Contents;
	enum class EState
	{
		BeforeBegin,
		InObject,
		AfterEnd,
	};
	EState State = EState::BeforeBegin;
	TSet<FString> NamesSeen;
	int32 LineNumber = 0;
	int32 LineStart = 0;
	// The bound is <= so the text after the last newline is read as a final line; a text that ends
	// in a newline therefore yields one extra empty line, which is skipped.
	while (LineStart <= Text.Len())
	{
		int32 LineEnd = LineStart;
		while (LineEnd < Text.Len() && Text[LineEnd] != TEXT('\n'))
		{
			++LineEnd;
		}
		++LineNumber;
		FString Line = Text.Mid(LineStart, LineEnd - LineStart);
		LineStart = LineEnd + 1;
		// Handles CRLF files: only a trailing carriage return is dropped, and one inside the line
		// is caught below as a control character.
		if (Line.Len() > 0 && Line[Line.Len() - 1] == TEXT('\r'))
		{
			Line = Line.LeftChop(1);
		}
		int32 Position = 0;
		SkipBlanks(Line, Position);
		// Blank lines and lines that start with ';' are skipped in every state, even after End
		// Object.
		if (Position == Line.Len() || Line[Position] == TEXT(';'))
		{
			continue;
		}
		// Tab is the only control character allowed; Export writes tabs as indentation and escapes
		// every other control character inside strings.
		for (const TCHAR Character : Line)
		{
			if (Character < 0x20 && Character != TEXT('\t'))
			{
				OutError = AtLine(LineNumber, TEXT("control character in the text"));
				return false;
			}
		}
		const FString Rest = Line.Mid(Position);
		switch (State)
		{
			case EState::BeforeBegin:
			{
				if (!Rest.StartsWith(BeginObject, ESearchCase::CaseSensitive))
				{
					OutError = AtLine(LineNumber, TEXT("expected \"Begin Object Class=<class path> Name=\"<name>\"\""));
					return false;
				}
				// Example: "Begin Object Class=/Script/Engine.Skeleton Name="Rig"" gives ClassPath
				// "/Script/Engine.Skeleton", taken up to the next blank, and ObjectName Rig.
				int32 Cursor = FCString::Strlen(BeginObject);
				SkipBlanks(Rest, Cursor);
				if (!ReadKey(Rest, Cursor, TEXT("Class")))
				{
					OutError = AtLine(LineNumber, TEXT("the object has no Class=<class path>"));
					return false;
				}
				const int32 ClassStart = Cursor;
				while (Cursor < Rest.Len() && !IsBlank(Rest[Cursor]))
				{
					++Cursor;
				}
				Contents.ClassPath = Rest.Mid(ClassStart, Cursor - ClassStart);
				SkipBlanks(Rest, Cursor);
				if (Contents.ClassPath.IsEmpty() || !ReadKey(Rest, Cursor, TEXT("Name")) || !ReadQuotedString(Rest, Cursor, Contents.ObjectName) || !IsOnlyBlanksFrom(Rest, Cursor))
				{
					OutError = AtLine(LineNumber, TEXT("expected \"Begin Object Class=<class path> Name=\"<name>\"\""));
					return false;
				}
				State = EState::InObject;
				break;
			}
			case EState::InObject:
			{
				// End Object must stand alone on its line; a line such as "End Object x" falls
				// through to the property check and fails there.
				if (Rest.StartsWith(EndObject, ESearchCase::CaseSensitive) && IsOnlyBlanksFrom(Rest, FCString::Strlen(EndObject)))
				{
					State = EState::AfterEnd;
					break;
				}
				if (Rest.StartsWith(BeginObject, ESearchCase::CaseSensitive))
				{
					OutError = AtLine(LineNumber, TEXT("an asset file holds one object; objects inside it are not supported"));
					return false;
				}
				const int32 CustomLength = FCString::Strlen(CustomProperties);
				// CustomProperties must be followed by a blank, so a line starting
				// "CustomPropertiesX=" is read as a property instead.
				if (Rest.StartsWith(CustomProperties, ESearchCase::CaseSensitive) && Rest.Len() > CustomLength && IsBlank(Rest[CustomLength]))
				{
					int32 Cursor = CustomLength;
					SkipBlanks(Rest, Cursor);
					const int32 KindStart = Cursor;
					while (Cursor < Rest.Len() && IsIdentifierCharacter(Rest[Cursor], Cursor == KindStart))
					{
						++Cursor;
					}
					// The kind must be an identifier ending at a blank or at the line's end; the
					// rest of the line, after blanks, is stored untouched for the class's handler.
					if (Cursor == KindStart || (Cursor < Rest.Len() && !IsBlank(Rest[Cursor])))
					{
						OutError = AtLine(LineNumber, TEXT("expected \"CustomProperties <kind> ...\""));
						return false;
					}
					FAssetFileCustomLine& Custom = Contents.CustomLines.AddDefaulted_GetRef();
					Custom.Kind = Rest.Mid(KindStart, Cursor - KindStart);
					SkipBlanks(Rest, Cursor);
					Custom.Text = Rest.Mid(Cursor);
					// Custom lines may repeat, unlike properties, and keep their file order, which
					// ImportSkeleton relies on for parent indices.
					Custom.Line = LineNumber;
					break;
				}
				int32 Cursor = 0;
				while (Cursor < Rest.Len() && IsIdentifierCharacter(Rest[Cursor], Cursor == 0))
				{
					++Cursor;
				}
				// No blank is allowed before '=': "Foo=3" gives Name Foo and Value "3", while "Foo
				// = 3" is refused. The value runs untouched to the end of the line.
				if (Cursor == 0 || Cursor == Rest.Len() || Rest[Cursor] != TEXT('='))
				{
					OutError = AtLine(LineNumber, TEXT("expected \"<property>=<value>\", \"CustomProperties ...\" or \"End Object\""));
					return false;
				}
				FAssetFileValue& Value = Contents.Values.AddDefaulted_GetRef();
				Value.Name = Rest.Left(Cursor);
				Value.Value = Rest.Mid(Cursor + 1);
				Value.Line = LineNumber;
				bool bAlreadySeen = false;
				// FString keys compare and hash without regard to case, so Foo and foo count as
				// the same property.
				NamesSeen.Add(Value.Name, &bAlreadySeen);
				if (bAlreadySeen)
				{
					OutError = AtLine(LineNumber, FString::Printf(TEXT("property %s is set twice"), *Value.Name));
					return false;
				}
				break;
			}
			case EState::AfterEnd:
				OutError = AtLine(LineNumber, TEXT("text after \"End Object\""));
				return false;
		}
	}
	// Contents reaches OutContents only here, so a failed parse leaves the caller's contents
	// unchanged.
	if (State == EState::BeforeBegin)
	{
		OutError = TEXT("the file holds no object (no \"Begin Object\")");
		return false;
	}
	if (State == EState::InObject)
	{
		OutError = TEXT("the file ends before \"End Object\" (truncated)");
		return false;
	}
	OutContents = MoveTemp(Contents);
	return true;
}

FString AssetFile::Export(const UObject& Asset)
{
	const UClass* Class = Asset.GetClass();
	// The class path and the quoted object name, in the form Parse expects on the first line.
	FString Text = FString::Printf(TEXT("%s Class=%s Name=%s\n"), BeginObject, *Class->GetPathName(), *QuoteString(Asset.GetName()));
	for (const FProperty* Property : GetSavedProperties(Class))
	{
		FString Value;
		// PPF_Delimited is also the flag Instantiate passes to ImportText_InContainer, so values
		// are written and read under the same rules.
		Property->ExportTextItem_InContainer(Value, &Asset, nullptr, const_cast<UObject*>(&Asset), PPF_Delimited);
		// A value's strings are in quotes, where the reader takes escapes for what a line cannot hold.
		Text += FString::Printf(TEXT("\t%s=%s\n"), *Property->GetName(), *KeepOnOneLine(Value));
	}
	// Custom lines come after every property line, which is the order in which Instantiate applies
	// them.
	if (const FCustomDataHandler* Handler = FindCustomDataHandler(Class))
	{
		Handler->Export(Asset, Text);
	}
	Text += EndObject;
	Text += TEXT("\n");
	return Text;
}

bool AssetFile::IsAssetClass(const UClass* Class, FString& OutReason)
{
	OutReason.Reset();
	// Abstract classes, UField types and packages are refused with an empty reason.
	if (Class->HasAnyClassFlags(CLASS_Abstract) || Class->IsChildOf(UField::StaticClass()) || Class->IsChildOf(UPackage::StaticClass()))
	{
		return false;
	}
	// An editor module's classes are the editor's tools (source factories, panels' helpers): their
	// objects live and go with the module, which the editor may reload, and are never a project's assets.
	const UPackage* ModulePackage = Class->GetOutermost();
	if (ModulePackage->HasAnyPackageFlags(PKG_EditorOnly))
	{
		const FString ModulePath = ModulePackage->GetName();
		int32 Slash = INDEX_NONE;
		ModulePath.FindLastChar(TEXT('/'), Slash);
		// The reason starts with ": " because Instantiate appends it straight after its own
		// message; a module package "/Script/FooEditor" is reported as FooEditor.
		OutReason = FString::Printf(TEXT(": it belongs to the editor module %s, whose objects are the editor's own, not a project's"), *ModulePath.Mid(Slash + 1));
		return false;
	}
	return true;
}

UObject* AssetFile::Instantiate(const FAssetFileContents& Contents, UPackage* Package, FString& OutError)
{
	// Only a class that is already loaded is found; nothing is loaded here.
	UClass* Class = FindObject<UClass>(nullptr, *Contents.ClassPath);
	if (Class == nullptr)
	{
		OutError = FString::Printf(TEXT("unknown class %s (no loaded module declares it)"), *Contents.ClassPath);
		return nullptr;
	}
	FString NotAnAsset;
	if (!IsAssetClass(Class, NotAnAsset))
	{
		OutError = FString::Printf(TEXT("class %s is not an asset class%s"), *Contents.ClassPath, *NotAnAsset);
		return nullptr;
	}
	const FName ObjectName(*Contents.ObjectName);
	// The characters '/', '.' and ':' separate the parts of an object path, so a name that
	// contains any of them is refused.
	if (ObjectName.IsNone() || Contents.ObjectName.Contains(TEXT("/")) || Contents.ObjectName.Contains(TEXT(".")) || Contents.ObjectName.Contains(TEXT(":")))
	{
		OutError = FString::Printf(TEXT("\"%s\" is not a valid object name"), *Contents.ObjectName);
		return nullptr;
	}
	// An object of that name already in the package is an error, never replaced.
	if (StaticFindObjectFast(nullptr, Package, ObjectName) != nullptr)
	{
		OutError = FString::Printf(TEXT("%s already holds an object named %s"), *Package->GetName(), *Contents.ObjectName);
		return nullptr;
	}

	UObject* Asset = NewObject<UObject>(Package, Class, ObjectName, RF_Public | RF_Standalone);
	if (Asset == nullptr)
	{
		OutError = FString::Printf(TEXT("could not make a %s named %s"), *Class->GetName(), *Contents.ObjectName);
		return nullptr;
	}
	// Values are applied in file order, and the first bad one discards the object, so no
	// half-filled asset stays in the package.
	for (const FAssetFileValue& Value : Contents.Values)
	{
		FProperty* Property = Class->FindPropertyByName(FName(*Value.Name));
		if (Property == nullptr || Property->HasAnyPropertyFlags(CPF_Transient))
		{
			OutError = AtLine(Value.Line, FString::Printf(TEXT("%s has no saved property %s"), *Class->GetName(), *Value.Name));
			DiscardObject(Asset);
			return nullptr;
		}
		FImportErrors Errors;
		const TCHAR* End = Property->ImportText_InContainer(*Value.Value, Asset, Asset, PPF_Delimited, &Errors);
		// Import returns the point where it stopped, and anything but blanks after that point
		// counts as a failed read, so a value followed by stray text is refused.
		if (End == nullptr || !IsOnlyBlanksFrom(Value.Value, int32(End - *Value.Value)))
		{
			const FString Reason = Errors.Text.IsEmpty() ? FString(TEXT("it is not a value of its type")) : Errors.Text;
			OutError = AtLine(Value.Line, FString::Printf(TEXT("cannot read %s (%s): %s"), *Value.Name, *Property->GetCPPType(), *Reason));
			DiscardObject(Asset);
			return nullptr;
		}
	}
	const FCustomDataHandler* Handler = FindCustomDataHandler(Class);
	for (const FAssetFileCustomLine& Line : Contents.CustomLines)
	{
		FString Error;
		if (Handler == nullptr)
		{
			Error = FString::Printf(TEXT("%s has no custom data"), *Class->GetName());
		}
		// On a class without a handler, the first custom line fails with the message set just
		// above.
		if (Handler == nullptr || !Handler->Import(*Asset, Line, Error))
		{
			OutError = AtLine(Line.Line, Error);
			DiscardObject(Asset);
			return nullptr;
		}
	}
	return Asset;
}
