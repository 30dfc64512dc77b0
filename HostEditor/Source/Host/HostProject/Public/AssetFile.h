// The text form of an asset file: one object, its class and name, then one line per reflected property
// in the engine's text form, and lines for data that is not reflected (a skeleton's bones):
//
//   Begin Object Class=/Script/Engine.Skeleton Name="SK_Mannequin"
//      CustomProperties Bone Name="root" Parent=-1
//   End Object
#pragma once

#include "CoreMinimal.h"

class UClass;
class UObject;
class UPackage;

/** A property line: "Name=Value". */
struct FAssetFileValue
{
	FString Name;
	FString Value;
	int32 Line = 0;
};

/** A line of data outside reflection: "CustomProperties <Kind> <Text>". */
struct FAssetFileCustomLine
{
	FString Kind;
	FString Text;
	int32 Line = 0;
};

/** What an asset file says, before any object is made from it. */
struct FAssetFileContents
{
	FString ClassPath;
	FString ObjectName;
	TArray<FAssetFileValue> Values;
	TArray<FAssetFileCustomLine> CustomLines;
};

namespace AssetFile
{
	/** The extension of asset files, with its dot. */
	HOSTPROJECT_API const TCHAR* GetExtension();

	/** Reads the text of an asset file. False, with the line and what is wrong in OutError, when it is not one. */
	HOSTPROJECT_API bool Parse(const FString& Text, FAssetFileContents& OutContents, FString& OutError);

	/** The asset's file text: every reflected property that is not transient, and its custom data. */
	HOSTPROJECT_API FString Export(const UObject& Asset);

	/**
	 * Whether objects of the class can be a project's assets: not abstract, not a reflection type or a
	 * package, not a class of an editor module. When not, OutReason may add why (": it belongs to ...").
	 */
	HOSTPROJECT_API bool IsAssetClass(const UClass* Class, FString& OutReason);

	/**
	 * Makes the asset the contents describe in the package, with every value read. When anything
	 * cannot be read (unknown or abstract class, unknown property, a value of the wrong type) nothing is
	 * left in the package, and OutError says what, with its line.
	 */
	HOSTPROJECT_API UObject* Instantiate(const FAssetFileContents& Contents, UPackage* Package, FString& OutError);

	/** Takes an object out of use: no longer public or standalone, marked as garbage and collected. */
	HOSTPROJECT_API void DiscardObject(UObject* Object);

	/**
	 * A string in double quotes, as names are written in asset files and words on the console's lines:
	 * the escapes of FString::ReplaceCharWithEscapedChar, other control characters by their octal codes
	 * (a null as \000) and a surrogate without its pair as \uXXXX, so that any text stays on one line of
	 * UTF-8 and reads back the same.
	 */
	HOSTPROJECT_API FString QuoteString(const FString& Text);
	/**
	 * Reads a quoted string at Text[Position] as FParse::QuotedString does, moving Position past it.
	 * False on text that is not one (no opening quote, or no closing quote on the line).
	 */
	HOSTPROJECT_API bool ReadQuotedString(const FString& Text, int32& Position, FString& OutValue);
}
