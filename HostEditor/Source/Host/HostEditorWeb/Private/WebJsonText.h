// JSON written straight into text, field by field: the widget trees are described after every action,
// and a document of objects in between cost more than the rest of the action together.
#pragma once

#include "CoreMinimal.h"

#include <string>

namespace WebJsonText
{
	/** Text as a JSON string in UTF-8; an unpaired surrogate becomes U+FFFD, as the editor's own conversion makes it. */
	void AppendString(std::string& Out, const FString& Text);
	/** A UTF-8 text as a JSON string. */
	void AppendString(std::string& Out, const char* Utf8);
	/** The shortest text that reads back as the same number; null for what JSON cannot hold. */
	void AppendNumber(std::string& Out, double Value);
	void AppendInteger(std::string& Out, int64 Value);
	void AppendUnsigned(std::string& Out, uint64 Value);
}

/** An object's fields appended to a text as they are given; Close ends it. */
class FWebJsonObject
{
public:
	explicit FWebJsonObject(std::string& InOut)
		: Out(InOut)
	{
		Out += '{';
	}

	void String(const char* Name, const FString& Value)
	{
		Key(Name);
		WebJsonText::AppendString(Out, Value);
	}
	/** A value that is already UTF-8 (a kind, an alignment). */
	void Literal(const char* Name, const char* Value)
	{
		Key(Name);
		WebJsonText::AppendString(Out, Value);
	}
	void Bool(const char* Name, bool bValue)
	{
		Key(Name);
		Out += bValue ? "true" : "false";
	}
	void Number(const char* Name, double Value)
	{
		Key(Name);
		WebJsonText::AppendNumber(Out, Value);
	}
	void Integer(const char* Name, int64 Value)
	{
		Key(Name);
		WebJsonText::AppendInteger(Out, Value);
	}
	void Unsigned(const char* Name, uint64 Value)
	{
		Key(Name);
		WebJsonText::AppendUnsigned(Out, Value);
	}
	/** A value written as JSON already (an object or array). */
	void Raw(const char* Name, const std::string& Json)
	{
		Key(Name);
		Out += Json;
	}
	bool IsEmpty() const { return bEmpty; }
	void Close() { Out += '}'; }

private:
	void Key(const char* Name)
	{
		if (!bEmpty)
		{
			Out += ',';
		}
		bEmpty = false;
		Out += '"';
		Out += Name;
		Out += "\":";
	}

	std::string& Out;
	bool bEmpty = true;
};
