// HeaderTool run on headers with malformed markup, and its incremental writing.
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
	namespace fs = std::filesystem;

	struct FRunResult
	{
		int ExitCode = -1;
		std::string Output;
	};

	class HeaderToolTests : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
			Dir = fs::temp_directory_path() / (std::string("HeaderToolTests_") + Info->name() + "_" + std::to_string(::getpid()));
			fs::remove_all(Dir);
			fs::create_directories(Dir / "Gen");
		}
		virtual void TearDown() override { fs::remove_all(Dir); }

		fs::path WriteHeader(const std::string& Name, const std::string& Text) const
		{
			const fs::path Path = Dir / Name;
			std::ofstream(Path) << Text;
			return Path;
		}

		FRunResult Run(const std::vector<fs::path>& Headers) const
		{
			std::string Command = std::string("'") + HEADER_TOOL_PATH + "' --module TestModule --output '" + (Dir / "Gen").string() + "'";
			for (const fs::path& Header : Headers)
			{
				Command += " '" + Header.string() + "'";
			}
			Command += " 2>&1";
			FRunResult Result;
			std::unique_ptr<FILE, int (*)(FILE*)> Pipe(::popen(Command.c_str(), "r"), ::pclose);
			if (!Pipe)
			{
				return Result;
			}
			std::array<char, 512> Buffer;
			while (std::fgets(Buffer.data(), (int)Buffer.size(), Pipe.get()))
			{
				Result.Output += Buffer.data();
			}
			const int Status = ::pclose(Pipe.release());
			Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
			return Result;
		}

		static std::string ReadFile(const fs::path& Path)
		{
			std::ifstream Stream(Path);
			std::ostringstream Buffer;
			Buffer << Stream.rdbuf();
			return Buffer.str();
		}

		fs::path Dir;
	};

	const char* const ValidHeader = R"(#pragma once
#include "CoreMinimal.h"
#include "Valid.generated.h"

UENUM()
enum class EValid : uint8 { A, B };

USTRUCT()
struct FValid
{
	GENERATED_BODY()
	UPROPERTY(EditAnywhere, Category="X") FString S;
};

UCLASS()
class UValid : public UObject
{
	GENERATED_BODY()
public:
	UPROPERTY(EditAnywhere, Category = "Valid") bool bValue = false;
};
)";
}

TEST_F(HeaderToolTests, MalformedMarkupIsReportedWithFileAndLine)
{
	struct FCase
	{
		const char* Body;
		int Line;
		const char* Message;
	};
	const FCase Cases[] = {
		{ "UCLASS()\nclass UBad : public UObject\n{\n\tUPROPERTY() int32 X;\n};\n", 3, "expected a GENERATED_BODY()" },
		{ "UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY(NotASpecifier) int32 X;\n};\n", 7, "Unknown variable specifier 'NotASpecifier'" },
		{ "UCLASS(Frobnicate)\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n};\n", 3, "Unknown class specifier 'Frobnicate'" },
		{ "UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY() uint8 bFlag : 1;\n};\n", 7, "bitfield property 'bFlag' is not supported" },
		{ "UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY() FStruct* Pointer;\n};\n", 7, "Inappropriate '*' on variable of type 'FStruct'" },
		{ "UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY(EditAnywhere int32 X;\n};\n", 7, "expected ','" },
		{ "UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n#if SOME_SWITCH\n\tUPROPERTY() int32 X;\n#endif\n};\n", 8, "must not be inside a preprocessor block" },
		{ "UPROPERTY() int32 Loose;\n", 3, "must be inside a UCLASS or USTRUCT body" },
		{ "USTRUCT()\nstruct FBad\n{\n\tGENERATED_BODY()\n\tUPROPERTY() int32 X\n};\n", 7, "expected a member declaration" },
		{ "UCLASS()\nclass UBad\n{\n\tGENERATED_BODY()\n};\n", 3, "must derive from UObject" },
		{ "UENUM()\nenum class Bad : uint8 { A };\n", 3, "reflected enum names start with E" },
		{ "UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY(meta=DisplayName) int32 X;\n};\n", 7, "meta needs a parenthesised list" },
		{ "UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n\tUFUNCTION(BlueprintImplementableEvent) void Event();\n};\n", 7, "needs generated thunks" },
		{ "UCLASS()\nclass UBad : public UObject\n{\n\tGENERATED_BODY()\n/* unterminated\n", 7, "unterminated comment" },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Body);
		const fs::path Header = WriteHeader("Bad.h", std::string("#pragma once\n#include \"Bad.generated.h\"\n") + Case.Body);
		const FRunResult Result = Run({ Header });
		EXPECT_EQ(Result.ExitCode, 1);
		EXPECT_NE(Result.Output.find(Header.string() + ":" + std::to_string(Case.Line) + ": error: "), std::string::npos) << Result.Output;
		EXPECT_NE(Result.Output.find(Case.Message), std::string::npos) << Result.Output;
	}
}

TEST_F(HeaderToolTests, GeneratedHeaderMustBeTheLastInclude)
{
	const fs::path Missing = WriteHeader("Missing.h", "#pragma once\n#include \"CoreMinimal.h\"\nUCLASS()\nclass UMissing : public UObject\n{\n\tGENERATED_BODY()\n};\n");
	FRunResult Result = Run({ Missing });
	EXPECT_EQ(Result.ExitCode, 1);
	EXPECT_NE(Result.Output.find("#include \"Missing.generated.h\""), std::string::npos) << Result.Output;

	const fs::path Late = WriteHeader("Late.h", "#pragma once\n#include \"Late.generated.h\"\n#include \"CoreMinimal.h\"\nUCLASS()\nclass ULate : public UObject\n{\n\tGENERATED_BODY()\n};\n");
	Result = Run({ Late });
	EXPECT_EQ(Result.ExitCode, 1);
	EXPECT_NE(Result.Output.find(Late.string() + ":3: error: #include found after .generated.h file"), std::string::npos) << Result.Output;
}

TEST_F(HeaderToolTests, WritesEachFileAndRewritesOnlyWhatChanged)
{
	const fs::path Header = WriteHeader("Valid.h", ValidHeader);
	const fs::path Plain = WriteHeader("Plain.h", "#pragma once\nstruct FPlain {};\n");
	ASSERT_EQ(Run({ Header, Plain }).ExitCode, 0);
	const fs::path Generated = Dir / "Gen" / "Valid.generated.h";
	const fs::path Source = Dir / "Gen" / "Valid.gen.cpp";
	const fs::path Init = Dir / "Gen" / "TestModule.init.gen.cpp";
	ASSERT_TRUE(fs::exists(Generated));
	ASSERT_TRUE(fs::exists(Source));
	ASSERT_TRUE(fs::exists(Init));
	EXPECT_TRUE(fs::exists(Dir / "Gen" / "Plain.generated.h")) << "every header given gets its files";

	const std::string GeneratedText = ReadFile(Generated);
	EXPECT_NE(GeneratedText.find("#define CURRENT_FILE_ID FID_TestModule_Valid_h"), std::string::npos);
	EXPECT_NE(GeneratedText.find("#define FID_TestModule_Valid_h_18_GENERATED_BODY"), std::string::npos) << GeneratedText;
	EXPECT_NE(GeneratedText.find("#define FID_TestModule_Valid_h_11_GENERATED_BODY"), std::string::npos) << GeneratedText;
	EXPECT_NE(GeneratedText.find("enum class EValid : uint8;"), std::string::npos);
	EXPECT_NE(ReadFile(Source).find("TEXT(\"/Script/TestModule\")"), std::string::npos);

	const auto Before = fs::last_write_time(Generated);
	const auto SourceBefore = fs::last_write_time(Source);
	fs::last_write_time(Generated, Before - std::chrono::hours(1));
	fs::last_write_time(Source, SourceBefore - std::chrono::hours(1));
	ASSERT_EQ(Run({ Header, Plain }).ExitCode, 0);
	EXPECT_EQ(fs::last_write_time(Generated), Before - std::chrono::hours(1)) << "unchanged output is left alone";
	EXPECT_EQ(fs::last_write_time(Source), SourceBefore - std::chrono::hours(1));

	std::string Changed = ValidHeader;
	Changed.replace(Changed.find("bool bValue"), 11, "int32 Value");
	WriteHeader("Valid.h", Changed);
	ASSERT_EQ(Run({ Header, Plain }).ExitCode, 0);
	EXPECT_EQ(fs::last_write_time(Generated), Before - std::chrono::hours(1)) << "the generated header did not change";
	EXPECT_NE(fs::last_write_time(Source), SourceBefore - std::chrono::hours(1)) << "the registration code did";
	EXPECT_NE(ReadFile(Source).find("&UValid::Value"), std::string::npos);
}

TEST_F(HeaderToolTests, NativeEventsGetTheirImplementationDeclaredAndAWrapper)
{
	const fs::path Header = WriteHeader("Events.h", R"(#pragma once
#include "CoreMinimal.h"
#include "Events.generated.h"

UCLASS()
class UEvents : public UObject
{
	GENERATED_BODY()
public:
	UFUNCTION(BlueprintNativeEvent, Category = "Events")
	FName Rename(FName Name) const;

	UFUNCTION(BlueprintNativeEvent, Category = "Events")
	void Fill(UPARAM(ref) TMap<FName, float>& Items, int32 Count = 3);
};
)");
	ASSERT_EQ(Run({ Header }).ExitCode, 0);
	const std::string Generated = ReadFile(Dir / "Gen" / "Events.generated.h");
	EXPECT_NE(Generated.find("virtual FName Rename_Implementation(FName Name) const;"), std::string::npos) << Generated;
	// UPARAM and default values belong to the declaration only.
	EXPECT_NE(Generated.find("virtual void Fill_Implementation(TMap<FName,float>& Items, int32 Count);"), std::string::npos) << Generated;
	const std::string Source = ReadFile(Dir / "Gen" / "Events.gen.cpp");
	EXPECT_NE(Source.find("FName UEvents::Rename(FName Name) const\n{\n\treturn Rename_Implementation(Name);\n}"), std::string::npos) << Source;
	EXPECT_NE(Source.find("void UEvents::Fill(TMap<FName,float>& Items, int32 Count)\n{\n\tFill_Implementation(Items, Count);\n}"), std::string::npos) << Source;

	const fs::path Unnamed = WriteHeader("Unnamed.h", "#pragma once\n#include \"Unnamed.generated.h\"\nUCLASS()\nclass UUnnamed : public UObject\n{\n\tGENERATED_BODY()\n\tUFUNCTION(BlueprintNativeEvent) void Event(int32);\n};\n");
	const FRunResult Result = Run({ Unnamed });
	EXPECT_EQ(Result.ExitCode, 1);
	EXPECT_NE(Result.Output.find("every parameter of the BlueprintNativeEvent Event needs a name"), std::string::npos) << Result.Output;
}

TEST_F(HeaderToolTests, IncludeGuardsAndEditorOnlyBlocksHoldMarkup)
{
	const fs::path Header = WriteHeader("Guarded.h", R"(#ifndef GUARDED_H
#define GUARDED_H
#include "CoreMinimal.h"
#include "Guarded.generated.h"

UCLASS()
class UGuarded : public UObject
{
	GENERATED_BODY()
#if WITH_EDITORONLY_DATA
	UPROPERTY(EditAnywhere, Category = "Editor")
	FString EditorNote;
#endif
};
#endif
)");
	const FRunResult Result = Run({ Header });
	EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
	EXPECT_NE(ReadFile(Dir / "Gen" / "Guarded.gen.cpp").find("&UGuarded::EditorNote"), std::string::npos);
}

TEST_F(HeaderToolTests, TwoHeadersWithOneNameAreRefused)
{
	fs::create_directories(Dir / "Public");
	fs::create_directories(Dir / "Private");
	const fs::path First = WriteHeader("Public/Same.h", "#pragma once\n#include \"Same.generated.h\"\nUENUM()\nenum class ESame : uint8 { A };\n");
	const fs::path Second = WriteHeader("Private/Same.h", "#pragma once\n#include \"Same.generated.h\"\nUENUM()\nenum class ESameToo : uint8 { A };\n");
	const FRunResult Result = Run({ First, Second });
	EXPECT_EQ(Result.ExitCode, 1);
	EXPECT_NE(Result.Output.find("same name"), std::string::npos) << Result.Output;
}

TEST_F(HeaderToolTests, UsageErrorsAreReported)
{
	const std::string Command = std::string("'") + HEADER_TOOL_PATH + "' --bogus 2>&1 >/dev/null";
	const int Status = std::system(Command.c_str());
	EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 2);
}
