// The log lines written while it lives, for tests that check what was reported.
#pragma once

#include "CoreMinimal.h"

#include <string>

class FLogCapture : public FOutputDevice
{
public:
	FLogCapture() { GLog->AddOutputDevice(this); }
	virtual ~FLogCapture() override { GLog->RemoveOutputDevice(this); }
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override { Lines.Add(V); }
	/** Every line, for failure messages. */
	std::string Describe() const { return TCHAR_TO_UTF8(*FString::Join(Lines, TEXT("\n"))); }
	/** The lines that carry Message. */
	int32 Count(const FString& Message) const
	{
		return Lines.FilterByPredicate([&Message](const FString& Line)
						{ return Line.Contains(Message, ESearchCase::CaseSensitive); })
			.Num();
	}
	const TArray<FString>& GetLines() const { return Lines; }
	void Clear() { Lines.Reset(); }

private:
	TArray<FString> Lines;
};
