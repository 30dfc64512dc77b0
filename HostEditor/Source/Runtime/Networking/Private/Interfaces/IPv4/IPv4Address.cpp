/*
 * Defines the shared constant addresses and converts addresses to and from dotted decimal text.
 * Parse makes one pass over the characters and writes OutAddress only after all four numbers have
 * passed.
 */
#include "Interfaces/IPv4/IPv4Address.h"

const FIPv4Address FIPv4Address::Any(0, 0, 0, 0);
const FIPv4Address FIPv4Address::InternalLoopback(127, 0, 0, 1);
const FIPv4Address FIPv4Address::LanBroadcast(255, 255, 255, 255);

FString FIPv4Address::ToString() const
{
	return FString::Printf(TEXT("%i.%i.%i.%i"), A, B, C, D);
}

bool FIPv4Address::Parse(const FString& AddressString, FIPv4Address& OutAddress)
{
	uint32 Parts[4] = {};
	int32 PartCount = 0;
	int32 Digits = 0;
	for (int32 Index = 0; Index <= AddressString.Len(); ++Index)
	{
		const TCHAR Char = Index < AddressString.Len() ? AddressString[Index] : TEXT('.');
		if (Char >= TEXT('0') && Char <= TEXT('9'))
		{
			// Three digits at most, so that "0001" and overflows are refused rather than wrapped.
			if (++Digits > 3 || PartCount >= 4)
			{
				return false;
			}
			Parts[PartCount] = Parts[PartCount] * 10 + uint32(Char - TEXT('0'));
		}
		else if (Char == TEXT('.') && Digits > 0 && Parts[PartCount] <= 255)
		{
			++PartCount;
			Digits = 0;
		}
		else
		{
			return false;
		}
	}
	if (PartCount != 4)
	{
		return false;
	}
	OutAddress = FIPv4Address(uint8(Parts[0]), uint8(Parts[1]), uint8(Parts[2]), uint8(Parts[3]));
	return true;
}
