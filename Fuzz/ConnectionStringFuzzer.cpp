// The connection string a host stores for a source: any text is read without harm, what is read is
// written back as a string that reads the same, and every record survives its own string.
#include "FuzzInput.h"
#include "VexorLiveLinkConnectionSettings.h"

namespace
{
	bool SameSettings(const FVexorLiveLinkConnectionSettings& A, const FVexorLiveLinkConnectionSettings& B)
	{
		return A.ServerAddress.Equals(B.ServerAddress, ESearchCase::CaseSensitive) && A.bIsZUp == B.bIsZUp && A.Port == B.Port;
	}

	FString Describe(const FVexorLiveLinkConnectionSettings& Settings)
	{
		return FString::Printf(TEXT("ServerAddress of %d characters \"%s\", bIsZUp %d, Port %d"), Settings.ServerAddress.Len(), *Settings.ServerAddress, Settings.bIsZUp ? 1 : 0, Settings.Port);
	}

	void CheckRoundTrip(const FVexorLiveLinkConnectionSettings& Settings)
	{
		const FString Text = Settings.ToString();
		const FVexorLiveLinkConnectionSettings ReadBack = FVexorLiveLinkConnectionSettings::FromString(Text);
		if (!SameSettings(Settings, ReadBack))
		{
			FFuzzInput::Fail("FromString(ToString(S)) == S", Describe(Settings) + TEXT(" read back as ") + Describe(ReadBack) + TEXT(" from ") + Text);
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FFuzzInput Input(Data, Size);
	if (Input.ConsumeBool())
	{
		// Any text a preset may hold.
		const FString Text = Input.ConsumeRest();
		CheckRoundTrip(FVexorLiveLinkConnectionSettings::FromString(Text));
	}
	else
	{
		// Any record the panel may fill: the address is taken as typed, whatever it holds.
		FVexorLiveLinkConnectionSettings Settings;
		Settings.bIsZUp = Input.ConsumeBool();
		// Any port the panel or a preset can hold.
		uint32 PortBits = 0;
		for (int32 Bit = 0; Bit < 16; ++Bit)
		{
			PortBits = (PortBits << 1) | (Input.ConsumeBool() ? 1u : 0u);
		}
		Settings.Port = 1 + int32(PortBits % 65535u);
		Settings.ServerAddress = Input.ConsumeRest();
		CheckRoundTrip(Settings);
	}
	return 0;
}
