/*
 * Runs the HostEditor binary as a separate process against a fresh copy of the sample project,
 * then checks what it prints and the .t3d files it leaves behind. Most tests go through RunScript,
 * which writes a script, runs the editor to its end through popen and returns the exit status with
 * stdout and stderr merged. Between then cuts that output at marker lines the scripts echo. Tests
 * that must signal the editor or type into it while it runs use FRunningEditor, which forks it
 * with its console on pipes. SetUp and TearDown give each test its own temporary directory, so no
 * project state is shared between tests.
 */
#include "CoreMinimal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
	namespace fs = std::filesystem;

	// Status holds the exit code only when the process exited normally; a process ended by a
	// signal leaves -1, which differs from every status these tests expect.
	struct FRunResult
	{
		int Status = -1;
		std::string Output;
	};

	std::string ReadText(const fs::path& Path)
	{
		// Opened in binary mode so the text compares byte for byte with what the editor wrote; a
		// file that cannot be opened gives an empty string.
		std::ifstream Stream(Path, std::ios::binary);
		std::ostringstream Contents;
		Contents << Stream.rdbuf();
		return Contents.str();
	}

	/** The output from the line that starts with From up to the one that starts with To (or the end). */
	std::string Between(const std::string& Output, const std::string& From, const std::string& To = std::string())
	{
		// The cut starts at From itself, so the marker line is part of the result.
		const size_t Start = Output.find(From);
		if (Start == std::string::npos)
		{
			return std::string();
		}
		// When To is empty or is not found after Start, the length is npos, or npos - Start, which
		// still exceeds what is left, so substr runs to the end; e.g. From at 10 and To at 25 give
		// the 15 characters from 10 to 24.
		return Output.substr(Start, To.empty() ? std::string::npos : Output.find(To, Start) - Start);
	}

	void WriteText(const fs::path& Path, const std::string& Text)
	{
		// Creates missing parent folders first, so a path under folders that do not exist yet can
		// be written.
		fs::create_directories(Path.parent_path());
		std::ofstream(Path, std::ios::binary) << Text;
	}

	/** Each test runs the host editor on its own copy of the sample project. */
	class FHostEditorScriptTest : public ::testing::Test
	{
	protected:
		// Directory is the test's temporary root; Project is the copy of the sample project inside
		// it that the editor is pointed at.
		fs::path Directory;
		fs::path Project;

		virtual void SetUp() override
		{
			char Template[] = "/tmp/HostEditorScriptTest-XXXXXX";
			// mkdtemp replaces the six Xs in place with a unique suffix and creates the directory,
			// so tests running side by side get separate projects.
			Directory = mkdtemp(Template);
			Project = Directory / "Project";
			// The sample project is found relative to the working directory, so the tests must
			// start from the folder that holds HostEditor/Content/SampleProject.
			fs::copy(fs::current_path() / "HostEditor/Content/SampleProject", Project, fs::copy_options::recursive);
		}

		virtual void TearDown() override
		{
			// Removes the whole copy, with any imported files and recovery copies the editor left
			// under it.
			fs::remove_all(Directory);
		}

		/** Runs "HostEditor --project <copy> [options] --script <file>" with the script's lines. */
		FRunResult RunScript(const std::string& Script, const std::string& Options = std::string())
		{
			// Every call writes the same script.txt, which is why the expected error messages name
			// script.txt.
			const fs::path ScriptFile = Directory / "script.txt";
			WriteText(ScriptFile, Script);
			// The editor binary is looked up beside the test binary itself, through the Linux
			// /proc/self/exe link, not through PATH or the working directory.
			const fs::path Editor = fs::read_symlink("/proc/self/exe").parent_path() / "HostEditor";
			// Paths are wrapped in single quotes for the shell that popen runs, and 2>&1 folds
			// error lines into Output so warnings and errors can be matched in one string; Options
			// goes in unquoted so it can hold several words.
			const std::string Command = "'" + Editor.string() + "' --project '" + Project.string() + "' " + Options + " --script '" + ScriptFile.string() + "' 2>&1";
			FRunResult Result;
			FILE* Pipe = popen(Command.c_str(), "r");
			char Buffer[4096];
			size_t Count = 0;
			// Reads until end of file, which comes once the editor has closed its output; only
			// then does pclose wait for its status.
			while ((Count = fread(Buffer, 1, sizeof(Buffer), Pipe)) > 0)
			{
				Result.Output.append(Buffer, Count);
			}
			const int Status = pclose(Pipe);
			// pclose returns a wait status, and only a normal exit yields its code: a script error
			// gives 1, a refused option 2.
			Result.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
			return Result;
		}

		std::string AssetFile(const std::string& PackagePath) const
		{
			// Package paths are relative to Content, so "LiveLink/LLP_Default" reads
			// Project/Content/LiveLink/LLP_Default.t3d.
			return ReadText(Project / "Content" / (PackagePath + ".t3d"));
		}
	};

	/** A small motion-capture rig as a BVH file: a hips root, a spine and both arms down to the hands. */
	const char* const RigBvh = R"(HIERARCHY
ROOT Hips
{
	OFFSET 0 0 0
	CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation
	JOINT Chest
	{
		OFFSET 0 10 0
		CHANNELS 3 Zrotation Xrotation Yrotation
		JOINT L_UpperArm
		{
			OFFSET 5 0 0
			CHANNELS 3 Zrotation Xrotation Yrotation
			JOINT L_Hand
			{
				OFFSET 10 0 0
				CHANNELS 3 Zrotation Xrotation Yrotation
				End Site
				{
					OFFSET 2 0 0
				}
			}
		}
		JOINT R_UpperArm
		{
			OFFSET -5 0 0
			CHANNELS 3 Zrotation Xrotation Yrotation
			JOINT R_Hand
			{
				OFFSET -10 0 0
				CHANNELS 3 Zrotation Xrotation Yrotation
				End Site
				{
					OFFSET -2 0 0
				}
			}
		}
	}
}
MOTION
Frames: 1
Frame Time: 0.033333
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
)";
}

// The source menu is reached and driven by focus and Enter alone. The saved preset is then applied
// after every source was removed, and a second save must list the same sources.
TEST_F(FHostEditorScriptTest, SourceCreatedWithTheKeyboardOnlyThroughTheConsole)
{
	const FRunResult Result = RunScript(
		"# the Live Link panel's source menu, then the Vexor connection panel, by keys alone\n"
		"focus type=SComboButton in=\"Live Link\"\n"
		"key Enter\n"
		"expect \"Vexor LiveLink\" in=menu\n"
		"key Enter\n"
		"key Enter\n"
		"expect \"Vexor\" in=\"Live Link\"\n"
		"preset save\n"
		"click \"Remove All Sources\"\n"
		"echo emptied:\n"
		"tree \"Live Link\"\n"
		"preset apply\n"
		"echo applied:\n"
		"tree \"Live Link\"\n"
		"preset save /Game/LiveLink/LLP_Again\n");
	// The output rides along with a failed status so that the editor's own error shows in the test
	// log.
	ASSERT_EQ(Result.Status, 0) << Result.Output;
	// Each check reads only what follows its own marker, so the source's name printed by the
	// earlier expect lines cannot match.
	EXPECT_THAT(Between(Result.Output, "emptied:", "applied:"), Not(HasSubstr("\"Vexor\""))) << "the sources were removed";
	EXPECT_THAT(Between(Result.Output, "applied:"), HasSubstr("\"Vexor\"")) << "and came back from the preset";

	// The preset keeps each source's factory and connection string; the sources it made are equal to them.
	const std::string Saved = AssetFile("LiveLink/LLP_Default");
	EXPECT_THAT(Saved, HasSubstr("FactoryClass=\"/Script/VexorLiveLinkEditor.VexorLiveLinkSourceFactory\""));
	// Compares from the tab-indented Sources= line to the end of each file, so the two presets may
	// differ in their earlier lines but not in their sources.
	const auto Sources = [](const std::string& Preset)
	{ return Preset.substr(Preset.find("\tSources=")); };
	EXPECT_EQ(Sources(AssetFile("LiveLink/LLP_Again")), Sources(Saved));
}

TEST_F(FHostEditorScriptTest, SourceMadeFromAConnectionStringAsAPresetMakesIt)
{
	const FRunResult Result = RunScript(
		"source \"vexor livelink\" \"(ServerAddress=\\\"10.1.2.3\\\",bIsZUp=True)\"\n"
		"expect \"10.1.2.3\" in=\"Live Link\"\n"
		"preset save\n"
		"source Nope x\n");
	EXPECT_EQ(Result.Status, 1) << Result.Output;
	EXPECT_THAT(Result.Output, HasSubstr(":4: error: no source factory \"Nope\" (factories: Vexor LiveLink)"));
	const std::string Saved = AssetFile("LiveLink/LLP_Default");
	EXPECT_THAT(Saved, HasSubstr("FactoryClass=\"/Script/VexorLiveLinkEditor.VexorLiveLinkSourceFactory\""));
	EXPECT_THAT(Saved, HasSubstr("10.1.2.3"));
	EXPECT_THAT(Saved, HasSubstr("bIsZUp=True"));
}

TEST_F(FHostEditorScriptTest, BonesMappedOnAnImportedSkeletonThroughThePickerAreSaved)
{
	// The BVH goes into the test's temporary directory, outside the project, and is imported from
	// its absolute path.
	WriteText(Directory / "Rig.bvh", RigBvh);
	const FRunResult Result = RunScript(
		"import \"" + (Directory / "Rig.bvh").string() + "\" /Game/Rigs/SK_Rig\n"
														 "select /Game/LiveLink/RA_VexorRetarget\n"
														 "check near=\"Enable BoneMapping\" in=Details\n"
														 "openmenu \"Pick a skeleton\"\n"
														 "pick SK_Rig\n"
														 "openmenu type=SComboButton near=LeftHand in=Details\n"
														 "tree menu\n"
														 "pick L_Hand\n"
														 "openmenu type=SComboButton near=Spine in=Details\n"
														 "retype chest hint=Search...\n"
														 "pick Chest\n"
														 "save\n");
	ASSERT_EQ(Result.Status, 0) << Result.Output;
	// The picker opened pre-filtered on the hand: the hand is offered, the chest is not.
	const std::string Menu = Between(Result.Output, "Pick Bone Mapping To...");
	// Everything from the picker's title on; the script prints one tree, for the menu opened near
	// LeftHand, after that title.
	EXPECT_THAT(Menu, HasSubstr("\"L_Hand\""));
	EXPECT_THAT(Menu, Not(HasSubstr("\"Chest\"")));

	const std::string Retarget = AssetFile("LiveLink/RA_VexorRetarget");
	EXPECT_THAT(Retarget, HasSubstr("bEnableBoneMapping=True"));
	EXPECT_THAT(Retarget, HasSubstr("(\"LeftHand\",\"L_Hand\")"));
	EXPECT_THAT(Retarget, HasSubstr("(\"Spine\",\"Chest\")")) << "picked after the filter was typed over";
	const std::string Skeleton = AssetFile("Rigs/SK_Rig");
	// Parent indexes follow the BVH order Hips 0, Chest 1, L_UpperArm 2, so the root has -1 and
	// L_Hand hangs under index 2.
	EXPECT_THAT(Skeleton, HasSubstr("CustomProperties Bone Name=\"Hips\" Parent=-1"));
	EXPECT_THAT(Skeleton, HasSubstr("CustomProperties Bone Name=\"L_Hand\" Parent=2"));
}

TEST_F(FHostEditorScriptTest, TheNewMenuMakesARetargetAssetWhereTheUserNamesIt)
{
	const FRunResult Result = RunScript(
		"openmenu New in=\"Content Browser\"\n"
		"tree menu\n"
		"pick \"Vexor LiveLink Retarget Asset\"\n"
		"retype /Game/LiveLink/RA_VexorRetarget hint=/Game/Folder/AssetName\n"
		"key Enter\n"
		"expect \"Cannot create /Game/LiveLink/RA_VexorRetarget: /Game/LiveLink/RA_VexorRetarget exists already\" in=menu\n"
		"retype /Game/Retargeting/RA_Stage hint=/Game/Folder/AssetName\n"
		"key Enter\n"
		"select /Game/Retargeting/RA_Stage\n"
		"expect \"Enable BoneMapping\" in=Details\n"
		"echo unsaved\n"
		"save\n");
	ASSERT_EQ(Result.Status, 0) << Result.Output;
	// Listed under its category, with the folder and the name the factory suggests.
	const std::string Menu = Between(Result.Output, "Animation", "unsaved");
	// The slice runs from the category heading to the echoed "unsaved" marker: the printed New
	// menu and the naming steps.
	EXPECT_THAT(Menu, HasSubstr("\"Vexor LiveLink Retarget Asset\""));
	// New and unsaved until saved: the one asset Save All writes.
	EXPECT_THAT(Between(Result.Output, "unsaved"), HasSubstr("Saved 1 asset(s)."));
	// Saved 1 asset(s) shows that the refused first name left nothing unsaved; the asset whose
	// name was taken still holds its empty BoneMapping.
	const std::string Saved = AssetFile("Retargeting/RA_Stage");
	EXPECT_THAT(Saved, HasSubstr("Begin Object Class=/Script/VexorLiveLink.VexorLiveLinkRetargetAsset Name=\"RA_Stage\""));
	EXPECT_THAT(Saved, HasSubstr("bEnableBoneMapping=False"));
	// The asset whose name was taken is left as it was.
	EXPECT_THAT(AssetFile("LiveLink/RA_VexorRetarget"), HasSubstr("BoneMapping=()"));
}

TEST_F(FHostEditorScriptTest, TheMessageLogHelpsWithTheMappingWhenASkeletonIsPickedAndWhenSaved)
{
	WriteText(Directory / "Rig.bvh", RigBvh);
	const FRunResult Result = RunScript(
		"import \"" + (Directory / "Rig.bvh").string() + "\" /Game/Rigs/SK_Rig\n"
														 "select /Game/LiveLink/RA_VexorRetarget\n"
														 "check near=\"Enable BoneMapping\" in=Details\n"
														 "openmenu \"Pick a skeleton\"\n"
														 "pick SK_Rig\n"
														 "echo picked\n"
														 "log\n"
														 "openmenu type=SComboButton near=LeftHand in=Details\n"
														 "pick L_Hand\n"
														 "uncheck type=SCheckBox near=Spine in=Details\n"
														 "save\n"
														 "echo saved\n"
														 "log\n");
	ASSERT_EQ(Result.Status, 0) << Result.Output;
	// Switched on, every row maps its capture bone to its own name; of those the rig has only Hips.
	const std::string AfterPick = Between(Result.Output, "picked", "saved");
	// Switching the mapping on maps each of the 52 capture bones to its own name. The rig has only
	// Hips among them, so all 52 are reported: 12 by name and "40 more".
	EXPECT_THAT(AfterPick, HasSubstr("/Game/LiveLink/RA_VexorRetarget.RA_VexorRetarget: 52 capture bone(s) map to bones that /Game/Rigs/SK_Rig.SK_Rig does not have, and drive nothing on it: Spine, Spine1, Spine2, Spine3, Neck, Head, LeftShoulder, LeftArm, LeftForeArm, LeftHand, RightShoulder, RightArm and 40 more."));
	EXPECT_THAT(AfterPick, Not(HasSubstr("are not mapped")));
	// Saving checks against the skeleton picked for the asset: LeftHand now drives L_Hand, Spine nothing.
	const std::string AfterSave = Between(Result.Output, "saved");
	// With LeftHand mapped to L_Hand and Spine unchecked, 52 - 2 = 50 bones point at missing bones
	// (12 named plus 38 more), and Spine is counted apart as unmapped.
	EXPECT_THAT(AfterSave, HasSubstr("RA_VexorRetarget: 50 capture bone(s) map to bones that /Game/Rigs/SK_Rig.SK_Rig does not have, and drive nothing on it: Spine1, Spine2, Spine3, Neck, Head, LeftShoulder, LeftArm, LeftForeArm, RightShoulder, RightArm, RightForeArm, RightHand and 38 more."));
	EXPECT_THAT(AfterSave, HasSubstr("RA_VexorRetarget: 1 capture bone(s) are not mapped and drive nothing: Spine."));
}

TEST_F(FHostEditorScriptTest, ScriptsStopAtTheirFirstErrorNamingTheLine)
{
	struct FCase
	{
		std::string Script;
		const char* Error;
	};
	const FCase Cases[] = {
		{ "echo one\nfrobnicate\necho never\n", "script.txt:2: error: unknown command \"frobnicate\"" },
		{ std::string("echo one\necho tw\0o\necho never\n", 30), "script.txt:2: error: the line holds a null character" },
		{ "windows\nclose \"Live Link\"\nclose \"Content Browser\"\nclose Details\nclose \"Message Log\"\nclose Viewport\ntree\necho never\n", "script.txt:7: error: no window or menu is open" },
		{ "\n# a comment\nclick \"No Such Button\"\n", "script.txt:3: error: no widget matches text=\"No Such Button\"" },
		{ "open Nowhere\n", "script.txt:1: error: no window \"Nowhere\"" },
		{ "key Hyperspace\n", "script.txt:1: error: unknown key \"Hyperspace\"" },
		{ "click type=SButton index=zero\n", "script.txt:1: error: index=zero is not a number from 1" },
		{ "echo \"unclosed\n", "script.txt:1: error: the quote opened at column 6 is not closed" },
		{ "save extra\n", "script.txt:1: error: usage: save" },
		{ "select /Game/Missing/Asset\n", "script.txt:1: error: the Content Browser lists no asset /Game/Missing/Asset" },
		{ "import /nonexistent/model.fbx\n", "script.txt:1: error: " },
		{ "preset apply /Game/LiveLink/LLP_None\n", "script.txt:1: error: there is no Live Link preset /Game/LiveLink/LLP_None" },
		{ "close Viewport\npose\n", "script.txt:2: error: the Viewport window is not open" },
		{ "pose\n", "script.txt:1: error: the Viewport drives no character" },
		{ "pose subject\n", "script.txt:1: error: the Viewport shows no subject yet" },
		{ "pose everything\n", "script.txt:1: error: usage: pose [subject]" },
		{ "import /etc/hostname /Game/../../escape\n", "not a valid asset path" },
	};
	// Each case runs in a fresh editor process on the same project copy; SCOPED_TRACE names the
	// script in any failure.
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Script.c_str());
		const FRunResult Result = RunScript(Case.Script);
		// Status 1 means a script error. No case may print "never", which the later lines would
		// echo had the script gone on.
		EXPECT_EQ(Result.Status, 1);
		EXPECT_THAT(Result.Output, HasSubstr(Case.Error));
		EXPECT_THAT(Result.Output, Not(HasSubstr("never")));
	}
	// The climbing path would land at Project/Content/../../escape.t3d, that is
	// Directory/escape.t3d.
	EXPECT_FALSE(fs::exists(Directory / "escape.t3d"));
}

TEST_F(FHostEditorScriptTest, ReloadingTheEditorModuleClosesItsPanelsAndKeepsTheSources)
{
	// The second source menu is left open at its connection panel across the first reload. A
	// second reload, followed by a change in the Details view and a save, shows the view still
	// edits the asset.
	const FRunResult Result = RunScript(
		"select /Game/LiveLink/RA_VexorRetarget\n"
		"openmenu \"Source\" in=\"Live Link\"\n"
		"click \"Vexor LiveLink\" in=menu\n"
		"key Enter\n"
		"openmenu \"Source\" in=\"Live Link\"\n"
		"click \"Vexor LiveLink\" in=menu\n"
		"expect \"Ok\" in=menu\n"
		"reload\n"
		"echo windows-after-reload:\n"
		"windows\n"
		"echo end-of-windows\n"
		"expect \"Vexor\" in=\"Live Link\"\n"
		"expect \"Enable BoneMapping\" in=Details\n"
		"reload\n"
		"check near=\"Enable BoneMapping\" in=Details\n"
		"save\n");
	ASSERT_EQ(Result.Status, 0) << Result.Output;
	const std::string Windows = Between(Result.Output, "windows-after-reload:", "end-of-windows");
	EXPECT_THAT(Windows, HasSubstr("Live Link"));
	EXPECT_THAT(Windows, Not(HasSubstr("(menu)"))) << "the connection panel closed with its module";
	EXPECT_THAT(AssetFile("LiveLink/RA_VexorRetarget"), HasSubstr("bEnableBoneMapping=True"));
}

// Imported, saved, and the editor started again: the skeleton is there with every bone, whatever the
// file named them.
TEST_F(FHostEditorScriptTest, AnImportedSkeletonSurvivesARestart)
{
	// \x01 is a control character in a bone name; the saved file must write it as the octal escape
	// \001.
	const std::string Odd = "Ctrl\x01Joint";
	std::string Bvh = RigBvh;
	// 11 is the length of "JOINT Chest"; the joint becomes None, which the import renames to
	// None_1 with a warning.
	Bvh.replace(Bvh.find("JOINT Chest"), 11, "JOINT None");
	// 12 is the length of "JOINT L_Hand".
	Bvh.replace(Bvh.find("JOINT L_Hand"), 12, "JOINT " + Odd);
	WriteText(Directory / "Odd.bvh", Bvh);
	const FRunResult Import = RunScript("import \"" + (Directory / "Odd.bvh").string() + "\" /Game/Rigs/SK_Odd\nsave\n");
	ASSERT_EQ(Import.Status, 0) << Import.Output;
	EXPECT_THAT(Import.Output, HasSubstr("warning: '" + (Directory / "Odd.bvh").string() + "': the bone 'None' is named 'None_1' in the skeleton"));
	const std::string Saved = AssetFile("Rigs/SK_Odd");
	// Indexes: Hips 0, None_1 1, L_UpperArm 2. So L_UpperArm hangs under None_1, and the odd joint
	// in the hand's place hangs under index 2.
	EXPECT_THAT(Saved, HasSubstr("Bone Name=\"None_1\" Parent=0"));
	EXPECT_THAT(Saved, HasSubstr("Bone Name=\"L_UpperArm\" Parent=1"));
	EXPECT_THAT(Saved, HasSubstr("Bone Name=\"Ctrl\\001Joint\" Parent=2"));

	// A second run is a restart that reads the skeleton back from its saved file; a log line
	// naming SK_Odd.t3d would report a problem reading it.
	const FRunResult Restart = RunScript("select /Game/Rigs/SK_Odd\nlog\n");
	ASSERT_EQ(Restart.Status, 0) << Restart.Output;
	EXPECT_THAT(Restart.Output, Not(HasSubstr("SK_Odd.t3d:"))) << "the file reads back";
}

namespace
{
	/** The editor running with its console on a pipe, as a user at a terminal runs it. */
	struct FRunningEditor
	{
		// Pid is -1 until Start forks and again once the process is reaped. Input writes to the
		// editor's console, and Output reads what it prints on stdout and stderr together.
		pid_t Pid = -1;
		int Input = -1;
		int Output = -1;
		// Printed accumulates everything read so far, and WaitFor searches all of it, so text
		// printed earlier still counts.
		std::string Printed;

		bool Start(const std::vector<std::string>& Arguments)
		{
			int In[2];
			int Out[2];
			if (pipe(In) != 0 || pipe(Out) != 0)
			{
				return false;
			}
			const fs::path Editor = fs::read_symlink("/proc/self/exe").parent_path() / "HostEditor";
			Pid = fork();
			if (Pid == 0)
			{
				// In the child, the pipe ends become its stdin, stdout and stderr before exec.
				dup2(In[0], 0);
				dup2(Out[1], 1);
				dup2(Out[1], 2);
				// Closes the ends that belong to the parent.
				close(In[1]);
				close(Out[0]);
				std::vector<char*> Argv;
				std::string Program = Editor.string();
				Argv.push_back(Program.data());
				// execv takes non-const char pointers, so the arguments are copied into strings
				// whose buffers the pointers can name; these live until exec replaces the process.
				std::vector<std::string> Copies = Arguments;
				for (std::string& Argument : Copies)
				{
					Argv.push_back(Argument.data());
				}
				Argv.push_back(nullptr);
				execv(Program.c_str(), Argv.data());
				// Reached only when execv fails; _exit leaves with 127 without running the test
				// binary's destructors.
				_exit(127);
			}
			// The parent closes the child's ends, so its own copies do not keep the output pipe
			// open once the editor has ended.
			close(In[0]);
			close(Out[1]);
			Input = In[1];
			Output = Out[0];
			// A failed fork leaves Pid -1 and returns false.
			return Pid > 0;
		}

		void Send(const std::string& Line)
		{
			const std::string Text = Line + "\n";
			// A short or failed write fails the expectation. Nothing waits for the command to run,
			// so tests follow a Send with an echo and a WaitFor.
			EXPECT_EQ(write(Input, Text.data(), Text.size()), ssize_t(Text.size()));
		}

		/** Reads what it printed until Text shows or it ends; a bound on waiting, never a measure of speed. */
		bool WaitFor(const std::string& Text, int TimeoutMs = 60000)
		{
			// Waited counts 10 ms poll rounds, not time spent reading, so 60000 allows up to 6000
			// rounds.
			for (int Waited = 0; Printed.find(Text) == std::string::npos && Waited < TimeoutMs; Waited += 10)
			{
				pollfd Wait = { Output, POLLIN, 0 };
				if (poll(&Wait, 1, 10) > 0)
				{
					char Buffer[4096];
					const ssize_t Count = read(Output, Buffer, sizeof(Buffer));
					// 0 is end of file, the editor's output gone; an error ends the wait too.
					if (Count <= 0)
					{
						break;
					}
					Printed.append(Buffer, size_t(Count));
				}
			}
			return Printed.find(Text) != std::string::npos;
		}

		/** Its exit status once it ends by itself; -1 (and it is killed) when it does not within the bound. */
		int WaitForExit(int TimeoutMs = 30000)
		{
			for (int Waited = 0; Waited < TimeoutMs; Waited += 10)
			{
				// These calls wait on text the tests never expect, so they only read what is
				// printed for one round. Otherwise a full pipe could block the editor while it
				// prints on its way out.
				WaitFor("\x01", 10);
				int Status = 0;
				// WNOHANG checks without blocking; a match also reaps the process.
				if (waitpid(Pid, &Status, WNOHANG) == Pid)
				{
					// Collects the last lines the editor printed before it exited.
					WaitFor("\x01", 100);
					Pid = -1;
					return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
				}
			}
			// Past the bound the process is killed and reaped, so it does not outlive the test.
			kill(Pid, SIGKILL);
			waitpid(Pid, nullptr, 0);
			Pid = -1;
			return -1;
		}

		/** The processes it started. */
		std::vector<pid_t> GetChildren() const
		{
			std::vector<pid_t> Children;
			std::error_code Error;
			// Each thread has its own children file under /proc/<pid>/task. The error_code
			// overload gives an empty list instead of throwing when the process is gone.
			for (const fs::directory_entry& Task : fs::directory_iterator(fs::path("/proc") / std::to_string(Pid) / "task", Error))
			{
				// The file lists child pids separated by spaces.
				std::ifstream Stream(Task.path() / "children");
				pid_t Child = 0;
				while (Stream >> Child)
				{
					Children.push_back(Child);
				}
			}
			return Children;
		}

		~FRunningEditor()
		{
			if (Pid > 0)
			{
				kill(Pid, SIGKILL);
				waitpid(Pid, nullptr, 0);
			}
			close(Input);
			close(Output);
		}
	};
}

// A reader that stalls on a file (here: stopped while it reads) must not hold the editor: SIGTERM ends
// the reading and then the editor.
TEST_F(FHostEditorScriptTest, TerminatingTheEditorWhileAReaderStallsEndsBoth)
{
	// Large enough that the reader is still reading when it is found and stopped.
	std::string Bvh = "HIERARCHY\nROOT Hips\n{\n\tOFFSET 0 0 0\n\tCHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n";
	// Sixty nested joints, each opened here and closed by one of the 61 braces below together with
	// the root.
	for (int32 Joint = 0; Joint < 60; ++Joint)
	{
		Bvh += "JOINT J" + std::to_string(Joint) + "\n{\n\tOFFSET 0 1 0\n\tCHANNELS 3 Zrotation Xrotation Yrotation\n";
	}
	Bvh += "End Site\n{\n\tOFFSET 0 1 0\n}\n";
	for (int32 Joint = 0; Joint < 61; ++Joint)
	{
		Bvh += "}\n";
	}
	std::string Frame;
	// One frame has 6 root channels plus 3 for each of the 60 joints, 186 values. Written as "0.5"
	// and 185 times " 0.5", that is 743 characters, so 20000 frames come to about 15 MB.
	for (int32 Channel = 0; Channel < 6 + 3 * 60; ++Channel)
	{
		Frame += Channel == 0 ? "0.5" : " 0.5";
	}
	Bvh += "MOTION\nFrames: 20000\nFrame Time: 0.008333\n";
	for (int32 Index = 0; Index < 20000; ++Index)
	{
		Bvh += Frame + "\n";
	}
	WriteText(Directory / "Long.bvh", Bvh);

	FRunningEditor Editor;
	ASSERT_TRUE(Editor.Start({ "--project", Project.string(), "--no-browser-ui" }));
	ASSERT_TRUE(Editor.WaitFor("Console ready")) << Editor.Printed;
	Editor.Send("import \"" + (Directory / "Long.bvh").string() + "\" /Game/Long");
	std::vector<pid_t> Readers;
	// Each try waits about one 10 ms poll round in WaitFor while looking for a child of the
	// editor; the loop ends early once the import prints Imported.
	for (int32 Tries = 0; Tries < 30000 && Readers.empty() && Editor.Printed.find("Imported") == std::string::npos; ++Tries)
	{
		Readers = Editor.GetChildren();
		if (Readers.empty())
		{
			Editor.WaitFor("Imported", 1);
		}
	}
	if (Readers.empty())
	{
		// The read can finish before a reader is seen; the test is then skipped, not failed.
		GTEST_SKIP() << "the file was read before its reader could be stopped";
	}
	// Stopping the reader keeps it from finishing, so SIGTERM must end both the import and the
	// editor, which still exits with 0.
	kill(Readers[0], SIGSTOP);
	kill(Editor.Pid, SIGTERM);
	EXPECT_EQ(Editor.WaitForExit(), 0) << "the editor ends on SIGTERM while its reader stalls\n"
									   << Editor.Printed;
	EXPECT_THAT(Editor.Printed, HasSubstr("the import was interrupted"));
	EXPECT_THAT(Editor.Printed, HasSubstr("Modules shut down."));
	// Up to 3000 checks 10 ms apart, 30 s in all, for the stopped reader to be gone; kill with
	// signal 0 only tests that the pid exists.
	for (int32 Tries = 0; Tries < 3000 && kill(Readers[0], 0) == 0; ++Tries)
	{
		usleep(10000);
	}
	EXPECT_NE(kill(Readers[0], 0), 0) << "and the reader is gone";
}

TEST_F(FHostEditorScriptTest, TheImportLimitsAreTheUsersToSet)
{
	WriteText(Directory / "Rig.bvh", RigBvh);
	const std::string Import = "import \"" + (Directory / "Rig.bvh").string() + "\" /Game/Rigs/SK_Rig\n";
	// A limit of one microsecond stops even the small rig's read; the message prints it as 1e-06.
	const FRunResult Short = RunScript(Import, "--import-time-limit 0.000001");
	EXPECT_EQ(Short.Status, 1);
	EXPECT_THAT(Short.Output, HasSubstr("reading it took longer than the limit of 1e-06 s, so it was stopped (HostEditor --import-time-limit sets the limit)"));
	// 0 for both limits means no limit, and the import succeeds.
	const FRunResult Unbounded = RunScript(Import, "--import-time-limit 0 --import-memory-limit 0");
	EXPECT_EQ(Unbounded.Status, 0) << Unbounded.Output;

	// Each of these must be refused with status 2, distinct from a script error's 1, before the
	// script's echo runs.
	for (const char* Bad : { "--import-time-limit -1", "--import-time-limit 1e3", "--import-memory-limit lots", "--import-memory-limit 99999999", "--import-time-limit" })
	{
		SCOPED_TRACE(Bad);
		const FRunResult Refused = RunScript("echo never\n", Bad);
		EXPECT_EQ(Refused.Status, 2);
		EXPECT_THAT(Refused.Output, Not(HasSubstr("never")));
	}
}

// Three skeletons imported, then "quit": they were gone. The console refuses while anything is unsaved
// and names it; "quit --discard" quits without it; a script quits as it always has.
TEST_F(FHostEditorScriptTest, QuitAsksWhileAnythingIsUnsaved)
{
	WriteText(Directory / "Rig.bvh", RigBvh);
	// The asset name is appended per import, giving SK_One, SK_Two and so on.
	const std::string Import = "import \"" + (Directory / "Rig.bvh").string() + "\" /Game/Rigs/SK_";
	{
		FRunningEditor Editor;
		ASSERT_TRUE(Editor.Start({ "--project", Project.string(), "--no-browser-ui" }));
		ASSERT_TRUE(Editor.WaitFor("Console ready")) << Editor.Printed;
		for (const char* Name : { "One", "Two", "Three" })
		{
			// The sends queue in the pipe and the console runs them in order, so quit comes after
			// all three imports.
			Editor.Send(Import + Name);
		}
		Editor.Send("quit");
		// The names come sorted, One, Three, Two, not in import order.
		EXPECT_TRUE(Editor.WaitFor("error: not quitting: 3 asset(s) have unsaved changes (/Game/Rigs/SK_One, /Game/Rigs/SK_Three, /Game/Rigs/SK_Two); save them (Save All, or \"save\"), or quit without them (\"quit --discard\")")) << Editor.Printed;
		Editor.Send("save");
		Editor.Send("quit");
		EXPECT_EQ(Editor.WaitForExit(), 0) << Editor.Printed;
		EXPECT_THAT(Editor.Printed, HasSubstr("Saved 3 asset(s)."));
		EXPECT_TRUE(fs::exists(Project / "Content" / "Rigs" / "SK_Three.t3d"));
	}
	{
		FRunningEditor Editor;
		ASSERT_TRUE(Editor.Start({ "--project", Project.string(), "--no-browser-ui" }));
		ASSERT_TRUE(Editor.WaitFor("Console ready")) << Editor.Printed;
		Editor.Send(Import + "Four");
		// Discarding quits with status 0 and leaves neither the asset file nor a recovery copy.
		Editor.Send("quit --discard");
		EXPECT_EQ(Editor.WaitForExit(), 0) << Editor.Printed;
		EXPECT_FALSE(fs::exists(Project / "Content" / "Rigs" / "SK_Four.t3d"));
		EXPECT_FALSE(fs::exists(Project / "Saved" / "Recovery" / "Rigs" / "SK_Four.t3d")) << "dropped, as asked";
	}
	// A script's quit ends with 0 although SK_Five is unsaved, and the echo after it never runs.
	const FRunResult Script = RunScript(Import + "Five\nquit\necho never\n");
	EXPECT_EQ(Script.Status, 0) << Script.Output;
	EXPECT_THAT(Script.Output, Not(HasSubstr("never")));
}

// Ctrl+C asks first and keeps the changes at once; again, it quits. SIGTERM quits at once. Either way
// the changes are kept as recovery copies that the next start offers and restores.
TEST_F(FHostEditorScriptTest, StoppedWithUnsavedChangesTheNextStartOffersThem)
{
	WriteText(Directory / "Rig.bvh", RigBvh);
	struct FCase
	{
		const char* What;
		std::vector<int> Signals;
		const char* Asset;
	};
	// Only the first case sends a SIGINT that must be refused; both end with their last signal.
	const FCase Cases[] = {
		{ "Ctrl+C twice", { SIGINT, SIGINT }, "SK_Interrupted" },
		{ "SIGTERM", { SIGTERM }, "SK_Terminated" },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		FRunningEditor Editor;
		ASSERT_TRUE(Editor.Start({ "--project", Project.string(), "--no-browser-ui" }));
		ASSERT_TRUE(Editor.WaitFor("Console ready")) << Editor.Printed;
		Editor.Send("import \"" + (Directory / "Rig.bvh").string() + "\" /Game/Rigs/" + Case.Asset);
		Editor.Send("echo imported");
		// The leading newline means only a line that starts with the echoed word counts.
		ASSERT_TRUE(Editor.WaitFor("\nimported")) << Editor.Printed;
		const fs::path Copy = Project / "Saved" / "Recovery" / "Rigs" / (std::string(Case.Asset) + ".t3d");
		// The first Ctrl+C is refused while the asset is unsaved, but it writes the recovery copy
		// at once, and the editor must still answer afterwards.
		if (Case.Signals.size() == 2)
		{
			kill(Editor.Pid, SIGINT);
			ASSERT_TRUE(Editor.WaitFor("Ctrl+C: not quitting: 1 asset(s) have unsaved changes")) << Editor.Printed;
			EXPECT_TRUE(fs::exists(Copy)) << "kept at once";
			Editor.Send("echo still here");
			EXPECT_TRUE(Editor.WaitFor("\nstill here")) << Editor.Printed;
		}
		kill(Editor.Pid, Case.Signals.back());
		EXPECT_EQ(Editor.WaitForExit(), 0) << Editor.Printed;
		// The closing message names the signal that ended the editor and says the changes were
		// kept as recovery copies, not saved.
		EXPECT_THAT(Editor.Printed, HasSubstr(std::string(Case.Signals.back() == SIGINT ? "Ctrl+C" : "SIGTERM") + " with 1 asset(s) unsaved (/Game/Rigs/" + Case.Asset + "): not saved. Recovery copies of 1 are kept in "));
		EXPECT_THAT(ReadText(Copy), HasSubstr("CustomProperties Bone Name=\"L_Hand\""));
		EXPECT_FALSE(fs::exists(Project / "Content" / "Rigs" / (std::string(Case.Asset) + ".t3d")));
	}

	// The next start logs the offer, recover restores both copies as unsaved changes, and save
	// writes them and drops the copies.
	const FRunResult Next = RunScript("log\nrecover\nsave\n");
	ASSERT_EQ(Next.Status, 0) << Next.Output;
	EXPECT_THAT(Next.Output, HasSubstr("Unsaved changes of 2 asset(s) were kept when the editor was last stopped: Recovery copy of /Game/Rigs/SK_Interrupted, kept on "));
	EXPECT_THAT(Next.Output, HasSubstr("Restored 2 asset(s) as unsaved changes: /Game/Rigs/SK_Interrupted, /Game/Rigs/SK_Terminated."));
	EXPECT_THAT(Next.Output, HasSubstr("Saved 2 asset(s)."));
	EXPECT_THAT(AssetFile("Rigs/SK_Terminated"), HasSubstr("CustomProperties Bone Name=\"L_Hand\" Parent=2"));
	EXPECT_FALSE(fs::exists(Project / "Saved" / "Recovery" / "Rigs" / "SK_Terminated.t3d"));
	// A further run finds no copies left.
	EXPECT_THAT(RunScript("recover\n").Output, HasSubstr("There are no recovery copies."));
}

// Changed assets show "*" in the Content Browser's list and in the titles of the windows showing them,
// until they are saved.
TEST_F(FHostEditorScriptTest, ChangedAssetsAreMarkedUntilSaved)
{
	const FRunResult Result = RunScript(
		"select /Game/LiveLink/RA_VexorRetarget\n"
		"echo clean:\nwindows\n"
		"check near=\"Enable BoneMapping\" in=Details\n"
		"echo changed:\nwindows\ntree \"Content Browser\"\n"
		"expect \"Enable BoneMapping\" in=Details\n"
		"save\n"
		"echo saved:\nwindows\n");
	ASSERT_EQ(Result.Status, 0) << Result.Output;
	// Before any change, no title or row in the window list carries a star.
	EXPECT_THAT(Between(Result.Output, "clean:", "changed:"), Not(HasSubstr("*")));
	const std::string Changed = Between(Result.Output, "changed:", "saved:");
	// After the change, the Content Browser and Details titles end with *, while Live Link, which
	// shows no asset, does not; the browser's tree shows the asset with a "*" cell.
	EXPECT_THAT(Changed, HasSubstr("Content Browser*\n"));
	EXPECT_THAT(Changed, HasSubstr("Details*\n"));
	EXPECT_THAT(Changed, HasSubstr("Live Link\n"));
	EXPECT_THAT(Changed, HasSubstr("\"/Game/LiveLink/RA_VexorRetarget\""));
	EXPECT_THAT(Changed, HasSubstr("\"*\""));
	EXPECT_THAT(Between(Result.Output, "saved:"), Not(HasSubstr("*")));
}

// Files changed on disk while the editor runs: an asset without unsaved changes follows the file (the
// Details view shows the new values), one with unsaved changes is left and a save asks first.
TEST_F(FHostEditorScriptTest, AssetsChangedOnDiskWhileTheEditorRunsAreFollowed)
{
	FRunningEditor Editor;
	ASSERT_TRUE(Editor.Start({ "--project", Project.string(), "--no-browser-ui" }));
	ASSERT_TRUE(Editor.WaitFor("Console ready")) << Editor.Printed;
	Editor.Send("select /Game/LiveLink/RA_VexorRetarget");
	Editor.Send("echo selected");
	ASSERT_TRUE(Editor.WaitFor("\nselected")) << Editor.Printed;

	const fs::path Retarget = Project / "Content" / "LiveLink" / "RA_VexorRetarget.t3d";
	std::string Text = ReadText(Retarget);
	// 24 is the length of "bEnableBoneMapping=False"; the file is rewritten behind the editor's
	// back.
	Text.replace(Text.find("bEnableBoneMapping=False"), 24, "bEnableBoneMapping=True");
	WriteText(Retarget, Text);
	// tick lets the editor notice the changed file before the log and the tree are printed.
	Editor.Send("tick");
	Editor.Send("log");
	Editor.Send("tree Details");
	Editor.Send("echo followed");
	ASSERT_TRUE(Editor.WaitFor("\nfollowed")) << Editor.Printed;
	EXPECT_THAT(Editor.Printed, HasSubstr("/Game/LiveLink/RA_VexorRetarget changed on disk and was read again"));
	// The row must read checked, the value just read from disk.
	EXPECT_THAT(Between(Editor.Printed, "Enable BoneMapping"), HasSubstr("[checked]"));

	// Now changed in the editor and on disk: the file is not written over until asked again.
	Editor.Send("uncheck near=\"Enable BoneMapping\" in=Details");
	Editor.Send("echo unchecked");
	ASSERT_TRUE(Editor.WaitFor("\nunchecked")) << Editor.Printed;
	// 14 is the length of "BoneMapping=()". Text still holds the True written above, so only the
	// mapping differs from what the editor last read.
	Text.replace(Text.find("BoneMapping=()"), 14, "BoneMapping=((\"Head\",\"from_disk\"))");
	WriteText(Retarget, Text);
	Editor.Send("tick");
	Editor.Send("log");
	// The first save is refused because the file and the editor both changed, so the file keeps
	// from_disk.
	Editor.Send("save");
	Editor.Send("echo first save");
	ASSERT_TRUE(Editor.WaitFor("\nfirst save")) << Editor.Printed;
	EXPECT_THAT(Editor.Printed, HasSubstr("RA_VexorRetarget changed on disk and has unsaved changes in the editor"));
	EXPECT_THAT(Editor.Printed, HasSubstr("RA_VexorRetarget.t3d: not saved: the file changed on disk since the editor read it, and saving would write over that change (save again to write the editor's version over it)"));
	EXPECT_THAT(ReadText(Retarget), HasSubstr("from_disk"));
	// The second save writes the editor's version, unchecked and without from_disk.
	Editor.Send("save");
	Editor.Send("quit");
	EXPECT_EQ(Editor.WaitForExit(), 0) << Editor.Printed;
	EXPECT_THAT(ReadText(Retarget), Not(HasSubstr("from_disk")));
	EXPECT_THAT(ReadText(Retarget), HasSubstr("bEnableBoneMapping=False"));
}

TEST_F(FHostEditorScriptTest, AReimportedSkeletonTakesTheBonesItsFileHasNowAndKeepsItsSource)
{
	const fs::path Source = Directory / "Rig.bvh";
	WriteText(Source, RigBvh);
	const FRunResult Import = RunScript("import \"" + Source.string() + "\" /Game/Rigs/SK_Rig\nsave\n");
	ASSERT_EQ(Import.Status, 0) << Import.Output;
	// Saving records the BVH's absolute path in the asset file as its import source.
	EXPECT_THAT(AssetFile("Rigs/SK_Rig"), HasSubstr("\tCustomProperties ImportSource File=\"" + Source.string() + "\"\n"));

	std::string Changed = RigBvh;
	// 12 is the length of "JOINT L_Hand"; the file on disk now names the hand L_Palm.
	Changed.replace(Changed.find("JOINT L_Hand"), 12, "JOINT L_Palm");
	WriteText(Source, Changed);
	// After a restart: the source is read back from the asset's file.
	const FRunResult Reimport = RunScript("select /Game/Rigs/SK_Rig\nclick Reimport\nsave\n");
	// This was a new process, so the source path could only come from the saved asset.
	ASSERT_EQ(Reimport.Status, 0) << Reimport.Output;
	const std::string Saved = AssetFile("Rigs/SK_Rig");
	EXPECT_THAT(Saved, HasSubstr("Bone Name=\"L_Palm\""));
	EXPECT_THAT(Saved, Not(HasSubstr("Bone Name=\"L_Hand\"")));
	EXPECT_THAT(Saved, HasSubstr("ImportSource File=\"" + Source.string() + "\""));

	// A source that is gone is reported, and the skeleton stays as it was.
	fs::remove(Source);
	const FRunResult Missing = RunScript("select /Game/Rigs/SK_Rig\nclick Reimport\nlog\n");
	ASSERT_EQ(Missing.Status, 0) << Missing.Output;
	EXPECT_THAT(Missing.Output, HasSubstr("/Game/Rigs/SK_Rig is not reimported"));
	// The reimport is refused, and the asset file is byte for byte the one saved above.
	EXPECT_EQ(AssetFile("Rigs/SK_Rig"), Saved);
}
