// Module: VexorLiveLinkEditor
// Fails in: 4.27
// Error: ERegexPatternFlags
// Pattern flags arrived in 5.x; a 4.27 pattern takes its text alone (lower-case both sides instead).
#include "CoreMinimal.h"
#include "Internationalization/Regex.h"

bool NameHasSpine(const FString& Name)
{
#if WRONG
	const FRegexPattern Pattern(TEXT("spine"), ERegexPatternFlags::CaseInsensitive);
	FRegexMatcher Matcher(Pattern, Name);
#else
	const FRegexPattern Pattern(TEXT("spine"));
	FRegexMatcher Matcher(Pattern, Name.ToLower());
#endif
	return Matcher.FindNext();
}
