#include "HostConsoleCommands.h"

#include "Framework/Application/SlateApplication.h"
#include "HostConsole.h"
#include "HostEditorApp.h"
#include "InputCoreTypes.h"
#include "ILiveLinkSource.h"
#include "InputDriver.h"
#include "LiveLinkClient.h"
#include "MessageLogListingModel.h"
#include "SHostContentBrowser.h"
#include "SHostViewport.h"
#include "UObject/Package.h"
#include "WidgetQueries.h"
#include "WidgetSelector.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/SWindow.h"

namespace
{
	/** A key by its name in the input driver's table, letter case aside; "Space", or any letter or digit. */
	bool ParseKey(const FString& Name, FKey& OutKey)
	{
		if (const FKey* Named = FInputDriver::FindNamedKey(Name, ESearchCase::IgnoreCase))
		{
			OutKey = *Named;
			return true;
		}
		if (Name.Equals(TEXT("Space"), ESearchCase::IgnoreCase))
		{
			OutKey = EKeys::SpaceBar;
			return true;
		}
		if (Name.Len() == 1 && FChar::IsAlnum(Name[0]))
		{
			OutKey = FKey(FName(*Name.ToUpper()));
			return true;
		}
		return false;
	}

	/** Without a sign for what prints as zero: "0.000" rather than "-0.000" for -0.0000001. */
	double Tidy(double Value, double Resolution)
	{
		return FMath::Abs(Value) < Resolution * 0.5 ? 0.0 : Value;
	}

	FString QuoteTitles(const TArray<FString>& Titles)
	{
		TArray<FString> Quoted;
		for (const FString& Title : Titles)
		{
			Quoted.Add(FString::Printf(TEXT("\"%s\""), *Title));
		}
		return FString::Join(Quoted, TEXT(", "));
	}
}

/** The commands' handlers: the console lets them act for it as its own code would. */
class FHostConsoleCommands
{
public:
	static bool Help(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& /*Arguments*/, FString& /*OutError*/)
	{
		Console.Output(FHostConsole::GetHelp());
		return true;
	}

	static bool ListWindows(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& /*Arguments*/, FString& /*OutError*/)
	{
		for (const TSharedRef<SWidget>& Root : WidgetQueries::GetOpenWindowRoots())
		{
			const TSharedRef<SWindow> Window = StaticCastSharedRef<SWindow>(Root);
			const bool bMenu = !FSlateApplication::Get().GetTopLevelWindows().Contains(Window);
			Console.Output(bMenu ? FString(TEXT("(menu)")) : Window->GetTitle().ToString());
		}
		return true;
	}

	static bool OpenOrClose(FHostConsole& Console, const FHostConsoleCommand& Command, const TArray<FString>& Arguments, FString& OutError)
	{
		const FString Name = Command.Name;
		TSharedPtr<SWindow> Window = Name == TEXT("open") ? Console.App.OpenWindow(Arguments[0]) : Console.App.FindOpenWindow(Arguments[0]);
		if (!Window.IsValid())
		{
			OutError = FString::Printf(TEXT("no %swindow \"%s\" (windows: %s)"), Name == TEXT("open") ? TEXT("") : TEXT("open "), *Arguments[0], *FString::Join(FHostEditorApp::GetWindowTitles(), TEXT(", ")));
			return false;
		}
		if (Name == TEXT("close"))
		{
			FSlateApplication::Get().DismissAllMenus();
			FSlateApplication::Get().DestroyWindowImmediately(Window.ToSharedRef());
		}
		return true;
	}

	static bool Tree(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& Arguments, FString& OutError)
	{
		TArray<TSharedRef<SWidget>> Roots;
		for (const TSharedRef<SWidget>& Root : WidgetQueries::GetOpenWindowRoots())
		{
			const TSharedRef<SWindow> Window = StaticCastSharedRef<SWindow>(Root);
			const bool bMenu = !FSlateApplication::Get().GetTopLevelWindows().Contains(Window);
			if (Arguments.Num() == 0 || (bMenu ? Arguments[0].Equals(TEXT("menu"), ESearchCase::IgnoreCase) : WidgetQueries::HasWindowTitle(*Window, Arguments[0])))
			{
				Roots.Add(Root);
			}
		}
		if (Roots.Num() == 0)
		{
			OutError = Arguments.Num() == 0 ? FString(TEXT("no window or menu is open")) : FString::Printf(TEXT("no open window \"%s\""), *Arguments[0]);
			return false;
		}
		for (const TSharedRef<SWidget>& Root : Roots)
		{
			Console.Output(WidgetQueries::DescribeWidgetTree(Root).TrimEnd());
		}
		return true;
	}

	static bool ActOnWidget(FHostConsole& Console, const FHostConsoleCommand& Command, const TArray<FString>& Arguments, FString& OutError)
	{
		const FString Name = Command.Name;
		FInputDriver& Input = Console.App.GetInput();
		const TSharedPtr<SWidget> Widget = Console.FindWidget(Arguments, OutError);
		if (!Widget.IsValid())
		{
			return false;
		}
		if (Name != TEXT("expect") && !Widget->IsEnabled())
		{
			OutError = FString::Printf(TEXT("the %s is disabled"), *Widget->GetTypeAsString());
			return false;
		}
		if (Name == TEXT("click"))
		{
			Input.Click(Widget.ToSharedRef());
		}
		else if (Name == TEXT("focus"))
		{
			// A caption gives focus to the control it captions; a panel to the first control inside it.
			bool bFocused = false;
			for (const TSharedRef<SWidget>& Inside : WidgetQueries::GetDescendants(Widget.ToSharedRef()))
			{
				bFocused = bFocused || (Inside->SupportsKeyboardFocus() && Input.MoveFocusTo(Inside));
			}
			for (const TSharedRef<SWidget>& Ancestor : WidgetQueries::GetAncestors(Widget.ToSharedRef()))
			{
				bFocused = bFocused || (!WidgetQueries::IsOfType(*Ancestor, TEXT("SWindow")) && Ancestor->SupportsKeyboardFocus() && Input.MoveFocusTo(Ancestor));
			}
			if (!bFocused)
			{
				OutError = FString::Printf(TEXT("the %s does not take keyboard focus"), *Widget->GetTypeAsString());
				return false;
			}
		}
		else if (Name == TEXT("openmenu"))
		{
			const TSharedPtr<SWidget> Anchor = WidgetQueries::ResolveTo(Widget.ToSharedRef(), { TEXT("SComboButton"), TEXT("SComboBox"), TEXT("SMenuAnchor") });
			if (!Anchor.IsValid() || !Input.OpenMenu(Anchor.ToSharedRef()).IsValid())
			{
				OutError = FString::Printf(TEXT("the %s opened no menu"), *Widget->GetTypeAsString());
				return false;
			}
		}
		else if (Name == TEXT("check") || Name == TEXT("uncheck"))
		{
			const TSharedPtr<SWidget> Box = WidgetQueries::ResolveTo(Widget.ToSharedRef(), { TEXT("SCheckBox") });
			if (!Box.IsValid())
			{
				OutError = TEXT("the widget is not a check box");
				return false;
			}
			const bool bWanted = Name == TEXT("check");
			if (StaticCastSharedPtr<SCheckBox>(Box)->IsChecked() != bWanted)
			{
				Input.Click(Box.ToSharedRef());
			}
		}
		return true;
	}

	static bool TypeText(FHostConsole& Console, const FHostConsoleCommand& Command, const TArray<FString>& Arguments, FString& OutError)
	{
		const FString Name = Command.Name;
		FInputDriver& Input = Console.App.GetInput();
		if (Arguments.Num() > 1)
		{
			TArray<FString> Selector(Arguments);
			Selector.RemoveAt(0);
			const TSharedPtr<SWidget> Widget = Console.FindWidget(Selector, OutError);
			if (!Widget.IsValid())
			{
				return false;
			}
			if (!Widget->IsEnabled())
			{
				OutError = FString::Printf(TEXT("the %s is disabled"), *Widget->GetTypeAsString());
				return false;
			}
			Input.Click(Widget.ToSharedRef());
		}
		if (!FSlateApplication::Get().GetKeyboardFocusedWidget().IsValid())
		{
			OutError = TEXT("no widget has keyboard focus to type into");
			return false;
		}
		if (Name == TEXT("retype"))
		{
			const TSharedPtr<SWidget> Focused = FSlateApplication::Get().GetKeyboardFocusedWidget();
			const TSharedPtr<SWidget> Box = Focused.IsValid() ? WidgetQueries::ResolveTo(Focused.ToSharedRef(), { TEXT("SEditableTextBox"), TEXT("SSearchBox") }) : nullptr;
			const TOptional<FString> Current = Box.IsValid() ? WidgetQueries::GetWidgetText(*Box) : TOptional<FString>();
			if (!Current.IsSet())
			{
				OutError = TEXT("the focused widget is not a text box");
				return false;
			}
			Input.PressKey(EKeys::End);
			Input.PressBackspace(Current.GetValue().Len());
		}
		Input.Type(Arguments[0]);
		return true;
	}

	static bool PressKey(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& Arguments, FString& OutError)
	{
		FInputDriver& Input = Console.App.GetInput();
		FKey Key;
		if (!ParseKey(Arguments[0], Key))
		{
			OutError = FString::Printf(TEXT("unknown key \"%s\""), *Arguments[0]);
			return false;
		}
		bool bShift = false;
		bool bControl = false;
		bool bAlt = false;
		for (int32 Index = 1; Index < Arguments.Num(); ++Index)
		{
			const FString& Modifier = Arguments[Index];
			bShift |= Modifier.Equals(TEXT("shift"), ESearchCase::IgnoreCase);
			bControl |= Modifier.Equals(TEXT("ctrl"), ESearchCase::IgnoreCase);
			bAlt |= Modifier.Equals(TEXT("alt"), ESearchCase::IgnoreCase);
			if (!Modifier.Equals(TEXT("shift"), ESearchCase::IgnoreCase) && !Modifier.Equals(TEXT("ctrl"), ESearchCase::IgnoreCase) && !Modifier.Equals(TEXT("alt"), ESearchCase::IgnoreCase))
			{
				OutError = FString::Printf(TEXT("unknown modifier \"%s\" (shift, ctrl or alt)"), *Modifier);
				return false;
			}
		}
		Input.PressKey(Key, FModifierKeysState(bShift, false, bControl, false, bAlt, false, false, false, false));
		return true;
	}

	static bool Choose(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& Arguments, FString& OutError)
	{
		FInputDriver& Input = Console.App.GetInput();
		TArray<FString> Selector(Arguments);
		const FString Entry = Selector.Pop();
		const TSharedPtr<SWidget> Found = Console.FindWidget(Selector, OutError);
		if (!Found.IsValid())
		{
			return false;
		}
		const TSharedPtr<SWidget> Combo = WidgetQueries::ResolveTo(Found.ToSharedRef(), { TEXT("SComboBox") });
		if (!Combo.IsValid())
		{
			OutError = FString::Printf(TEXT("the %s is no combo box"), *Found->GetTypeAsString());
			return false;
		}
		if (!Combo->IsEnabled())
		{
			OutError = FString::Printf(TEXT("the %s is disabled"), *Combo->GetTypeAsString());
			return false;
		}
		if (!Input.ChooseComboEntry(Combo.ToSharedRef(), Entry))
		{
			OutError = FString::Printf(TEXT("the %s has no entry \"%s\""), *Combo->GetTypeAsString(), *Entry);
			return false;
		}
		return true;
	}

	static bool Pick(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& Arguments, FString& OutError)
	{
		FInputDriver& Input = Console.App.GetInput();
		bool bPicked = false;
		for (const TSharedRef<SWidget>& Root : WidgetQueries::GetOpenWindowRoots())
		{
			if (FSlateApplication::Get().GetTopLevelWindows().Contains(StaticCastSharedRef<SWindow>(Root)))
			{
				continue;
			}
			for (const TSharedRef<SWidget>& List : WidgetQueries::FindWidgetsOfType(Root, TEXT("SListView")))
			{
				if (!bPicked && Input.ClickListRow(List, Arguments[0]))
				{
					bPicked = true;
				}
			}
		}
		if (!bPicked)
		{
			OutError = FString::Printf(TEXT("no list of an open menu shows \"%s\""), *Arguments[0]);
			return false;
		}
		return true;
	}

	static bool Select(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& Arguments, FString& OutError)
	{
		FInputDriver& Input = Console.App.GetInput();
		Console.App.OpenWindow(FHostEditorApp::ContentBrowserWindow);
		const TSharedPtr<SWindow> Window = Console.App.FindOpenWindow(FHostEditorApp::ContentBrowserWindow);
		const TSharedPtr<SHostContentBrowser> Browser = WidgetQueries::FindWidget<SHostContentBrowser>(Window.ToSharedRef(), TEXT("SHostContentBrowser"));
		const TSharedPtr<SWidget> List = Browser.IsValid() ? TSharedPtr<SWidget>(Browser->GetAssetList()) : nullptr;
		for (int32 Index = 0; Index < Arguments.Num(); ++Index)
		{
			// The asset's row may lie below the view: a user scrolls to it.
			TSharedPtr<SWidget> Label;
			if (List.IsValid())
			{
				Input.ScrollThroughListRows(List.ToSharedRef(), [&Label, &Arguments, Index](const TSharedRef<SWidget>& Row)
					{
					Label = WidgetQueries::FindWidgetByText(Row, Arguments[Index]);
					return Label.IsValid(); });
			}
			if (!Label.IsValid())
			{
				OutError = FString::Printf(TEXT("the Content Browser lists no asset %s"), *Arguments[Index]);
				return false;
			}
			const FModifierKeysState Control(false, false, Index > 0, false, false, false, false, false, false);
			Input.ClickAt(Label.ToSharedRef(), Control);
		}
		return true;
	}

	static bool SaveAll(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& /*Arguments*/, FString& OutError)
	{
		TArray<FString> Errors;
		int32 NumSaved = 0;
		if (!Console.App.SaveAll(Errors, NumSaved))
		{
			OutError = FString::Join(Errors, TEXT("; "));
			return false;
		}
		Console.Output(FString::Printf(TEXT("Saved %d asset(s)."), NumSaved));
		return true;
	}

	static bool Import(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& Arguments, FString& OutError)
	{
		TArray<FString> Warnings;
		UObject* Skeleton = Console.App.ImportSkeleton(Arguments[0], Arguments.Num() > 1 ? Arguments[1] : FString(), OutError, &Warnings);
		if (Skeleton == nullptr)
		{
			return false;
		}
		Console.Output(FString::Printf(TEXT("Imported %s."), *Skeleton->GetOutermost()->GetName()));
		for (const FString& Warning : Warnings)
		{
			Console.Output(FString::Printf(TEXT("warning: %s"), *Warning));
		}
		return true;
	}

	static bool Preset(FHostConsole& Console, const FHostConsoleCommand& Command, const TArray<FString>& Arguments, FString& OutError)
	{
		const FString Name = Command.Name;
		const FString PackageName = Arguments.Num() > 1 ? Arguments[1] : FString(FHostEditorApp::DefaultPresetPackage);
		if (Arguments[0] == TEXT("save"))
		{
			// The same sources as the Live Link panel's "Save Preset": those a factory can make again.
			const TSharedRef<FLiveLinkClient> Client = Console.App.GetLiveLinkClient();
			TArray<FGuid> LeftOut;
			const TArray<FLiveLinkSourcePreset> Sources = Client->CaptureSourcePreset(&LeftOut);
			if (!Console.App.SaveLiveLinkPreset(PackageName, Sources, OutError))
			{
				return false;
			}
			for (const FGuid& Guid : LeftOut)
			{
				Console.Output(FString::Printf(TEXT("The source \"%s\" (%s) was left out of the preset: no source factory made it, so it cannot be made again."),
					*Client->GetSourceType(Guid).ToString(), *Client->GetSourceMachineName(Guid).ToString()));
			}
		}
		else if (Arguments[0] == TEXT("apply"))
		{
			if (!Console.App.ApplyLiveLinkPreset(PackageName, OutError))
			{
				return false;
			}
		}
		else
		{
			OutError = FString::Printf(TEXT("usage: %s %s"), Command.Name, Command.Arguments);
			return false;
		}
		return true;
	}

	static bool AddSource(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& Arguments, FString& OutError)
	{
		// As the panel's "Source" menu names the factory; the source is made as a preset makes it.
		const TSharedRef<FLiveLinkClient> Client = Console.App.GetLiveLinkClient();
		TArray<FString> Names;
		for (const FLiveLinkSourceMenuEntry& Entry : Client->GetSourceFactoryMenu())
		{
			const ULiveLinkSourceFactory* Factory = Entry.Factory.Get();
			if (!Factory)
			{
				continue;
			}
			Names.Add(Entry.DisplayName.ToString());
			if (!Entry.DisplayName.ToString().Equals(Arguments[0], ESearchCase::IgnoreCase))
			{
				continue;
			}
			const TSharedPtr<ILiveLinkSource> Source = Factory->CreateSource(Arguments[1]);
			if (!Source.IsValid())
			{
				OutError = FString::Printf(TEXT("\"%s\" made no source from the connection string %s"), *Arguments[0], *FHostConsole::QuoteWord(Arguments[1]));
				return false;
			}
			Client->MakeSourceCreatedCallback(Entry.FactoryClass).ExecuteIfBound(Source, Arguments[1]);
			Console.Output(FString::Printf(TEXT("Added a %s source: %s."), *Source->GetSourceType().ToString(), *Source->GetSourceMachineName().ToString()));
			return true;
		}
		OutError = FString::Printf(TEXT("no source factory \"%s\" (factories: %s)"), *Arguments[0], *FString::Join(Names, TEXT(", ")));
		return false;
	}

	static bool Reload(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& /*Arguments*/, FString& OutError)
	{
		if (!Console.App.ReloadEditorModule(OutError))
		{
			return false;
		}
		return true;
	}

	static bool PrintPose(FHostConsole& Console, const FHostConsoleCommand& Command, const TArray<FString>& Arguments, FString& OutError)
	{
		const TSharedPtr<SHostViewport> Viewport = Console.App.GetViewport();
		if (!Viewport.IsValid())
		{
			OutError = TEXT("the Viewport window is not open (open Viewport)");
			return false;
		}
		const bool bSubject = Arguments.Num() > 0 && Arguments[0] == TEXT("subject");
		if (Arguments.Num() > 0 && !bSubject)
		{
			OutError = FString::Printf(TEXT("usage: %s %s"), Command.Name, Command.Arguments);
			return false;
		}
		Viewport->Update();
		const SHostViewport::FShownSkeleton& Shown = bSubject ? Viewport->GetShownSubject() : Viewport->GetShownCharacter();
		if (Shown.Pose.Bones.Num() == 0)
		{
			OutError = bSubject ? FString(TEXT("the Viewport shows no subject yet: ")) + Viewport->GetStatusText().ToString()
								: FString(TEXT("the Viewport drives no character: choose a skeleton and a retarget asset in it"));
			return false;
		}
		int32 NumPrinted = 0;
		for (const FHostPoseBone& Bone : Shown.Pose.Bones)
		{
			if (!bSubject && Bone.DrivenBy.IsNone())
			{
				continue;
			}
			const FTransform& Transform = Bone.ComponentTransform;
			const FVector Translation = Transform.GetTranslation();
			const FQuat Rotation = Transform.GetRotation();
			const FVector Scale = Transform.GetScale3D();
			Console.Output(FString::Printf(TEXT("%s: Translation (%.3f, %.3f, %.3f) Rotation (%.5f, %.5f, %.5f, %.5f) Scale (%.3f, %.3f, %.3f)"), *Bone.Name.ToString(),
				Tidy(Translation.X, 1e-3), Tidy(Translation.Y, 1e-3), Tidy(Translation.Z, 1e-3), Tidy(Rotation.X, 1e-5), Tidy(Rotation.Y, 1e-5), Tidy(Rotation.Z, 1e-5), Tidy(Rotation.W, 1e-5),
				Tidy(Scale.X, 1e-3), Tidy(Scale.Y, 1e-3), Tidy(Scale.Z, 1e-3)));
			++NumPrinted;
		}
		if (NumPrinted == 0)
		{
			OutError = FString::Printf(TEXT("the retarget asset drives none of the bones of %s"), *Shown.Name);
			return false;
		}
		return true;
	}

	static bool PrintLog(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& /*Arguments*/, FString& /*OutError*/)
	{
		for (const TSharedRef<FTokenizedMessage>& Message : FMessageLogListingModel::Get()->GetMessages())
		{
			Console.Output(Message->ToText().ToString());
		}
		return true;
	}

	static bool Tick(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& Arguments, FString& OutError)
	{
		const int32 Frames = Arguments.Num() > 0 && Arguments[0].IsNumeric() ? FCString::Atoi(*Arguments[0]) : 1;
		if (Frames < 1 || Frames > 1000)
		{
			OutError = TEXT("tick takes a number of frames from 1 to 1000");
			return false;
		}
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Console.Settle();
		}
		return true;
	}

	static bool Echo(FHostConsole& Console, const FHostConsoleCommand& /*Command*/, const TArray<FString>& Arguments, FString& /*OutError*/)
	{
		Console.Output(FString::Join(Arguments, TEXT(" ")));
		return true;
	}

	static bool Quit(FHostConsole& Console, const FHostConsoleCommand& Command, const TArray<FString>& Arguments, FString& OutError)
	{
		const bool bDiscard = Arguments.Num() == 1 && Arguments[0] == TEXT("--discard");
		if (Arguments.Num() == 1 && !bDiscard)
		{
			OutError = FString::Printf(TEXT("usage: %s %s"), Command.Name, Command.Arguments);
			return false;
		}
		// A script quits as it always has; a user at the console is asked to save first.
		if (!bDiscard && !Console.bRunningScript && !Console.App.CanQuit(OutError))
		{
			return false;
		}
		if (bDiscard)
		{
			Console.App.DiscardUnsavedWork();
		}
		Console.bQuitRequested = true;
		RequestEngineExit(TEXT("quit from the console"));
		return true;
	}

	static bool Recover(FHostConsole& Console, const FHostConsoleCommand& Command, const TArray<FString>& Arguments, FString& OutError)
	{
		const bool bDiscard = Arguments.Num() == 1 && Arguments[0] == TEXT("--discard");
		if (Arguments.Num() == 1 && !bDiscard)
		{
			OutError = FString::Printf(TEXT("usage: %s %s"), Command.Name, Command.Arguments);
			return false;
		}
		TArray<FString> Lines;
		const bool bRecovered = Console.App.RecoverUnsavedWork(bDiscard, Lines);
		if (!bRecovered)
		{
			OutError = FString::Join(Lines, TEXT("; "));
			return false;
		}
		for (const FString& Line : Lines)
		{
			Console.Output(Line);
		}
		return true;
	}
};

const TArray<FHostConsoleCommand>& GetHostConsoleCommands()
{
	static const FString WindowNames = QuoteTitles(FHostEditorApp::GetWindowTitles());
	static const TArray<FHostConsoleCommand> Commands = {
		{ TEXT("help"), TEXT(""), TEXT("lists the commands"), 0, 0, &FHostConsoleCommands::Help },
		{ TEXT("windows"), TEXT(""), TEXT("lists the open windows and menus"), 0, 0, &FHostConsoleCommands::ListWindows },
		{ TEXT("open"), TEXT("<window>"), TEXT("opens a window: ") + WindowNames, 1, 1, &FHostConsoleCommands::OpenOrClose },
		{ TEXT("close"), TEXT("<window>"), TEXT("closes a window"), 1, 1, &FHostConsoleCommands::OpenOrClose },
		{ TEXT("tree"), TEXT("[<window>|menu]"), TEXT("prints the widget tree of a window (all when none is named) with texts, check states, disabled widgets and focus"), 0, 1, &FHostConsoleCommands::Tree },
		{ TEXT("click"), TEXT("<selector>"), TEXT("clicks a widget"), 1, 6, &FHostConsoleCommands::ActOnWidget },
		{ TEXT("focus"), TEXT("<selector>"), TEXT("moves keyboard focus to a widget as Tab does (a text box left behind commits)"), 1, 6, &FHostConsoleCommands::ActOnWidget },
		{ TEXT("type"), TEXT("<text> [<selector>]"), TEXT("types the text character by character into the focused widget, or clicks the selected one first"), 1, 7, &FHostConsoleCommands::TypeText },
		{ TEXT("retype"), TEXT("<text> [<selector>]"), TEXT("as type, after erasing what the box holds with BackSpace (a picker's filter, an address)"), 1, 7, &FHostConsoleCommands::TypeText },
		{ TEXT("key"), TEXT("<key> [shift|ctrl|alt]..."), TEXT("presses a key (Enter, Escape, Tab, BackSpace, Delete, Up, Down, Left, Right, Home, End, SpaceBar, A-Z, ...)"), 1, 4, &FHostConsoleCommands::PressKey },
		{ TEXT("choose"), TEXT("<selector> <entry>"), TEXT("opens a combo box's list and clicks the entry"), 2, 7, &FHostConsoleCommands::Choose },
		{ TEXT("openmenu"), TEXT("<selector>"), TEXT("opens the menu of a combo box or combo button"), 1, 6, &FHostConsoleCommands::ActOnWidget },
		{ TEXT("pick"), TEXT("<entry>"), TEXT("clicks the row showing the entry in a list of the open menus (the bone picker, the asset picker)"), 1, 1, &FHostConsoleCommands::Pick },
		{ TEXT("check"), TEXT("<selector>"), TEXT("clicks a check box unless it is checked"), 1, 6, &FHostConsoleCommands::ActOnWidget },
		{ TEXT("uncheck"), TEXT("<selector>"), TEXT("clicks a check box if it is checked"), 1, 6, &FHostConsoleCommands::ActOnWidget },
		{ TEXT("select"), TEXT("<asset path>..."), TEXT("selects assets in the Content Browser (a click, then Ctrl-clicks), which opens them in the Details window"), 1, 100, &FHostConsoleCommands::Select },
		{ TEXT("save"), TEXT(""), TEXT("saves every changed asset"), 0, 0, &FHostConsoleCommands::SaveAll },
		{ TEXT("import"), TEXT("<model file> [<asset path>]"), TEXT("imports a model file's skeleton as a new skeleton asset (default /Game/Imported/<file name>)"), 1, 2, &FHostConsoleCommands::Import },
		{ TEXT("source"), TEXT("<factory> <connection string>"), TEXT("adds a Live Link source made by the factory the Live Link panel lists under that name, as a preset makes it"), 2, 2, &FHostConsoleCommands::AddSource },
		{ TEXT("preset"), TEXT("save|apply [<asset path>]"), TEXT("saves the Live Link sources as a preset asset, or applies one"), 1, 2, &FHostConsoleCommands::Preset },
		{ TEXT("reload"), TEXT(""), TEXT("reloads the plug-in's editor module, closing its panels first"), 0, 0, &FHostConsoleCommands::Reload },
		{ TEXT("expect"), TEXT("<selector>"), TEXT("fails unless a widget matches"), 1, 6, &FHostConsoleCommands::ActOnWidget },
		{ TEXT("pose"), TEXT("[subject]"), TEXT("prints the component-space transforms of the character bones the Viewport drives (of the live subject's bones with \"subject\")"), 0, 1, &FHostConsoleCommands::PrintPose },
		{ TEXT("log"), TEXT(""), TEXT("prints the Message Log"), 0, 0, &FHostConsoleCommands::PrintLog },
		{ TEXT("tick"), TEXT("[<frames>]"), TEXT("runs queued tasks and application frames"), 0, 1, &FHostConsoleCommands::Tick },
		{ TEXT("echo"), TEXT("<text>..."), TEXT("prints the text"), 0, 100, &FHostConsoleCommands::Echo },
		{ TEXT("recover"), TEXT("[--discard]"), TEXT("takes back the unsaved changes kept when the editor was last stopped (recovery copies), or deletes them"), 0, 1, &FHostConsoleCommands::Recover },
		{ TEXT("quit"), TEXT("[--discard]"), TEXT("shuts the editor down; with unsaved changes only with --discard, which drops them (a script's quit always quits)"), 0, 1, &FHostConsoleCommands::Quit },
	};
	return Commands;
}

const FHostConsoleCommand* FindHostConsoleCommand(const FString& Name)
{
	for (const FHostConsoleCommand& Command : GetHostConsoleCommands())
	{
		if (Name.Equals(Command.Name, ESearchCase::CaseSensitive))
		{
			return &Command;
		}
	}
	return nullptr;
}
