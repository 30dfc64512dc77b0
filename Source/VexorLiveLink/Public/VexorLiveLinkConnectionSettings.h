#pragma once

#include "CoreMinimal.h"

/**
 * Where a Vexor source listens for the capture server, and how to read its data. The host keeps it as
 * the text of ToString, so that a source can be re-created from a stored connection string.
 */
struct VEXORLIVELINK_API FVexorLiveLinkConnectionSettings
{
	/** Server address "127.0.0.1" (the capture software on this machine), Y-up data, port 7010. */
	FVexorLiveLinkConnectionSettings();
	FVexorLiveLinkConnectionSettings(const FVexorLiveLinkConnectionSettings& Other);
	FVexorLiveLinkConnectionSettings& operator=(const FVexorLiveLinkConnectionSettings& Other);
	~FVexorLiveLinkConnectionSettings();

	/** The engine's struct text, e.g. (ServerAddress="192.168.1.20",bIsZUp=True,Port=7010); the address escaped and quoted. */
	FString ToString() const;

	/**
	 * Reads the text of ToString. Blanks between tokens, any field order, lower- or upper-case field
	 * names, unquoted addresses and unknown fields are accepted. Text that is not one well-formed
	 * parenthesised field list yields the defaults for every field; in a well-formed list a field that
	 * is missing, given twice or of the wrong kind (an address that is not text, bIsZUp other than an
	 * unquoted True or False, a Port other than unquoted decimal digits from 1 to 65535) keeps its
	 * default, so strings saved before the port existed read with port 7010.
	 */
	static FVexorLiveLinkConnectionSettings FromString(const FString& ConnectionString);

	/**
	 * Reads the text of ToString over this record: fields the text gives (by the rules of FromString)
	 * replace this record's, the others keep their values. Returns false, changing nothing, when the
	 * text is not one well-formed parenthesised field list.
	 */
	bool InitFromString(const FString& ConnectionString);

	/** As the user typed it; not validated, since the capture server may sit behind any name. */
	FString ServerAddress;

	/** True when the capture data comes Z-up rather than Y-up. */
	bool bIsZUp;

	/** The UDP port the capture server streams to; 7010 (VexorStream::DefaultPort) unless set. */
	int32 Port;
};
