#include "WebEditorApi.h"

#include "Async/TaskGraphInterfaces.h"
#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"
#include "InputDriver.h"
#include "WebWidgetTree.h"
#include "Widgets/Input/EditableTextInspection.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Views/SListPanel.h"
#include "Widgets/Views/STableViewBase.h"

#include <cmath>

using nlohmann::json;

namespace
{
	/** Longest text a single action may type: a paste, not a file. */
	constexpr size_t MaxTypedCharacters = 4096;

	struct FActionError
	{
		int Status;
		FString Message;
	};

	FModifierKeysState ParseModifiers(const json& Request)
	{
		const json Modifiers = Request.value("modifiers", json::object());
		if (!Modifiers.is_object())
		{
			throw FActionError{ 400, TEXT("\"modifiers\" must be an object like {\"ctrl\": true}.") };
		}
		auto IsDown = [&Modifiers](const char* Name)
		{
			const json Value = Modifiers.value(Name, json(false));
			if (!Value.is_boolean())
			{
				throw FActionError{ 400, FString::Printf(TEXT("Modifier \"%s\" must be true or false."), UTF8_TO_TCHAR(Name)) };
			}
			return Value.get<bool>();
		};
		const bool bShift = IsDown("shift");
		const bool bCtrl = IsDown("ctrl");
		const bool bAlt = IsDown("alt");
		const bool bMeta = IsDown("meta");
		return FModifierKeysState(bShift, false, bCtrl, false, bAlt, false, bMeta, false, false);
	}

	FString ParseText(const json& Request, bool bRequired)
	{
		const json Value = Request.value("text", json());
		if (Value.is_null() && !bRequired)
		{
			return FString();
		}
		if (!Value.is_string())
		{
			throw FActionError{ 400, TEXT("\"text\" must be a string.") };
		}
		const std::string Text = Value.get<std::string>();
		if (Text.size() > MaxTypedCharacters * 4)
		{
			throw FActionError{ 413, TEXT("\"text\" is longer than an action may type.") };
		}
		FString Converted = WebWidgetTree::FromUtf8(Text);
		if (size_t(Converted.Len()) > MaxTypedCharacters)
		{
			throw FActionError{ 413, TEXT("\"text\" is longer than an action may type.") };
		}
		return Converted;
	}

	/** The open, enabled widget the action names. */
	TSharedRef<SWidget> ResolveWidget(const json& Request)
	{
		const json Value = Request.value("widget", json());
		if (!Value.is_number_unsigned())
		{
			throw FActionError{ 400, TEXT("\"widget\" must be the id of a widget from the state.") };
		}
		const uint64 Id = Value.get<uint64>();
		TSharedPtr<SWidget> Widget = WebWidgetTree::FindOpenWidget(Id);
		if (!Widget.IsValid())
		{
			throw FActionError{ 404, WebWidgetTree::WasIdServed(Id)
										 ? FString::Printf(TEXT("Widget %llu is no longer open (its window closed or was rebuilt); nothing was done. Fetch the state again."), (unsigned long long)Id)
										 : FString::Printf(TEXT("There is no widget %llu; nothing was done."), (unsigned long long)Id) };
		}
		if (!Widget->IsEnabled())
		{
			throw FActionError{ 409, FString::Printf(TEXT("%s is disabled; nothing was done."), *WebWidgetTree::DescribeWidget(*Widget)) };
		}
		return Widget.ToSharedRef();
	}

	/** A finite number from the action within [Min, Max]. */
	double ParseNumber(const json& Request, const char* Name, double Min, double Max)
	{
		const json Value = Request.value(Name, json());
		if (!Value.is_number() || !std::isfinite(Value.get<double>()) || Value.get<double>() < Min || Value.get<double>() > Max)
		{
			throw FActionError{ 400, FString::Printf(TEXT("\"%s\" must be a number from %g to %g; nothing was done."), UTF8_TO_TCHAR(Name), Min, Max) };
		}
		return Value.get<double>();
	}

	/**
	 * The page scrolled a list or laid it out anew: it reports how many items lie above its view and how many
	 * fit in it, and the list makes the rows for that view. The page's view reaches the list as the
	 * geometry the platform lays it out with.
	 */
	void ScrollList(const json& Request, const TSharedRef<SWidget>& Widget)
	{
		STableViewBase* List = dynamic_cast<STableViewBase*>(&Widget.Get());
		const SListPanel* Panel = List != nullptr ? WebWidgetTree::FindListPanel(*List) : nullptr;
		if (Panel == nullptr)
		{
			throw FActionError{ 400, FString::Printf(TEXT("%s is not a list; nothing was done."), *WebWidgetTree::DescribeWidget(*Widget)) };
		}
		const double Offset = ParseNumber(Request, "offset", 0., 1.e9);
		// A view of more lines than any screen shows would make the list describe everything again.
		const double Lines = ParseNumber(Request, "lines", 0.5, 500.);
		List->SetScrollOffset(float(Offset));
		List->Tick(FGeometry(FVector2D(1.f, float(Lines) * Panel->GetItemHeight()), FVector2D(0.f, 0.f)), FSlateApplication::Get().GetCurrentTime(), 0.f);
	}

	bool HasFocus(const TSharedRef<SWidget>& Widget)
	{
		return FSlateApplication::Get().GetKeyboardFocusedWidget() == TSharedPtr<SWidget>(Widget);
	}

	/**
	 * The page's arrangement of the windows as it may be kept: shares of the panes' columns and rows
	 * (positive numbers, a few of each) and the title of a maximized window. Anything else is refused.
	 */
	json ReadPageLayout(const json& Layout)
	{
		if (!Layout.is_object())
		{
			throw FActionError{ 400, TEXT("\"layout\" must be an object like {\"columns\": [1, 1], \"rows\": [1, 2]}.") };
		}
		json Kept = json::object();
		for (const auto& Entry : Layout.items())
		{
			const json& Value = Entry.value();
			if (Entry.key() == "columns" || Entry.key() == "rows")
			{
				if (!Value.is_array() || Value.size() > 16)
				{
					throw FActionError{ 400, TEXT("A layout's \"columns\" and \"rows\" are lists of at most 16 shares.") };
				}
				json Shares = json::array();
				for (const json& Share : Value)
				{
					if (!Share.is_number() || !(Share.get<double>() > 0.0 && Share.get<double>() <= 1000.0))
					{
						throw FActionError{ 400, TEXT("A pane's share must be a number above 0 and at most 1000.") };
					}
					Shares.push_back(Share.get<double>());
				}
				Kept[Entry.key()] = std::move(Shares);
			}
			else if (Entry.key() == "maximized")
			{
				if (!Value.is_null() && (!Value.is_string() || Value.get<std::string>().size() > 256))
				{
					throw FActionError{ 400, TEXT("A layout's \"maximized\" is a window's title or null.") };
				}
				if (Value.is_string())
				{
					Kept["maximized"] = Value;
				}
			}
			else
			{
				throw FActionError{ 400, FString::Printf(TEXT("A layout has no \"%s\"."), *WebWidgetTree::FromUtf8(Entry.key())) };
			}
		}
		return Kept;
	}

	/** Where in its text a click on a box landed, as the page laid the text out; unset when the page does not say. */
	TOptional<int32> ParseCaret(const json& Request)
	{
		const json Value = Request.value("caret", json());
		if (Value.is_null())
		{
			return TOptional<int32>();
		}
		if (!Value.is_number_unsigned() || Value.get<uint64>() > MaxTypedCharacters * 4)
		{
			throw FActionError{ 400, TEXT("\"caret\" must be an offset in the box's text.") };
		}
		return int32(Value.get<uint64>());
	}

	/** Moves the focused box's caret to Offset as a user does, with an arrow key held down; with bSelect the selection follows. */
	void MoveCaret(FInputDriver& Input, const SEditableTextBox& TextBox, int32 Offset, bool bSelect)
	{
		auto Caret = [&TextBox]()
		{ return FEditableTextInspection::GetSelection(TextBox).Caret; };
		const FModifierKeysState Modifiers(bSelect, false, false, false, false, false, false, false, false);
		const int32 Length = TextBox.GetText().ToString().Len();
		Offset = FMath::Clamp(Offset, 0, Length);
		if (Offset < Caret())
		{
			Input.HoldKey(
				EKeys::Left, Modifiers, [&]()
				{ return Caret() > Offset; },
				Length);
		}
		else if (Offset > Caret())
		{
			Input.HoldKey(
				EKeys::Right, Modifiers, [&]()
				{ return Caret() < Offset; },
				Length);
		}
	}

	/** Makes the focused box's text NewText with the keystrokes a user would: the changed part selected, then typed over or erased. */
	void EditInto(FInputDriver& Input, SEditableTextBox& TextBox, const FString& NewText)
	{
		const FModifierKeysState Control(false, false, true, false, false, false, false, false, false);
		const FString Current = TextBox.GetText().ToString();
		if (Current.Equals(NewText, ESearchCase::CaseSensitive))
		{
			return;
		}
		int32 Prefix = 0;
		while (Prefix < Current.Len() && Prefix < NewText.Len() && Current[Prefix] == NewText[Prefix])
		{
			++Prefix;
		}
		int32 Suffix = 0;
		while (Suffix < Current.Len() - Prefix && Suffix < NewText.Len() - Prefix && Current[Current.Len() - 1 - Suffix] == NewText[NewText.Len() - 1 - Suffix])
		{
			++Suffix;
		}
		if (TextBox.AnyTextSelected())
		{
			Input.PressKey(EKeys::Home);
		}
		MoveCaret(Input, TextBox, Prefix, false);
		MoveCaret(Input, TextBox, Current.Len() - Suffix, true);
		const FString Inserted = NewText.Mid(Prefix, NewText.Len() - Suffix - Prefix);
		if (!Inserted.IsEmpty())
		{
			Input.Type(Inserted);
		}
		else if (TextBox.AnyTextSelected())
		{
			Input.PressBackspace();
		}
		// A change inside a character the caret cannot split: the whole text is typed over instead.
		if (!TextBox.GetText().ToString().Equals(NewText, ESearchCase::CaseSensitive))
		{
			Input.PressKey(EKeys::A, Control);
			if (NewText.IsEmpty())
			{
				Input.PressBackspace();
			}
			else
			{
				Input.Type(NewText);
			}
		}
	}
}

FWebResponse MakeWebError(int Status, const FString& Message)
{
	FWebResponse Response;
	Response.Status = Status;
	Response.Body = json{ { "error", WebWidgetTree::ToUtf8(Message) } }.dump();
	return Response;
}

FWebResponse FWebEditorApi::GetState(int64 Since)
{
	json Extra = json::object();
	if (Since < 0)
	{
		json Order = json::array();
		for (const FString& Title : WindowOrder)
		{
			Order.push_back(WebWidgetTree::ToUtf8(Title));
		}
		json Keys = json::object();
		for (const FInputDriver::FNamedKey& Named : FInputDriver::GetNamedKeys())
		{
			if (Named.BrowserKey)
			{
				Keys[WebWidgetTree::ToUtf8(Named.BrowserKey)] = WebWidgetTree::ToUtf8(Named.Key.ToString());
			}
		}
		Extra["windowOrder"] = std::move(Order);
		Extra["keys"] = std::move(Keys);
		// A kept layout the page can no longer read (edited by hand, from another version) is not offered.
		if (LoadPageLayout)
		{
			try
			{
				Extra["layout"] = ReadPageLayout(json::parse(LoadPageLayout()));
			}
			catch (const FActionError&)
			{
			}
			catch (const json::exception&)
			{
			}
		}
	}
	return MakeStateResponse(Since, std::move(Extra));
}

FWebResponse FWebEditorApi::MakeStateResponse(int64 Since, json Extra)
{
	json Windows = WebWidgetTree::DescribeOpenWindows();
	std::string WindowsText = Windows.dump();
	if (WindowsText != LastWindows)
	{
		++Revision;
		LastWindows = std::move(WindowsText);
	}
	FWebResponse Response;
	if (Since == Revision)
	{
		Extra["revision"] = Revision;
		Extra["unchanged"] = true;
		Response.Body = Extra.dump();
		return Response;
	}
	// The windows are spliced in as text: the state of a long list is the bulk of the answer.
	Extra["revision"] = Revision;
	std::string Body = Extra.dump();
	Body.pop_back();
	Body += ",\"windows\":";
	Body += LastWindows;
	Body += "}";
	Response.Body = std::move(Body);
	return Response;
}

void FWebEditorApi::PumpMainThread()
{
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	Input.Tick();
}

FWebResponse FWebEditorApi::RunAction(const std::string& Body)
{
	const json Request = json::parse(Body, nullptr, false);
	if (Request.is_discarded() || !Request.is_object())
	{
		return MakeWebError(400, TEXT("The action is not a JSON object; nothing was done."));
	}
	if (!FSlateApplication::IsInitialized())
	{
		return MakeWebError(503, TEXT("The editor has no user interface running."));
	}
	json Result = json::object();
	try
	{
		const json ActionValue = Request.value("action", json());
		if (!ActionValue.is_string())
		{
			throw FActionError{ 400, TEXT("\"action\" must name an action: click, doubleClick, setText, type, key, scroll, upload or layout.") };
		}
		const std::string Action = ActionValue.get<std::string>();
		bool bHandled = false;
		if (Action == "click" || Action == "doubleClick")
		{
			const FModifierKeysState Modifiers = ParseModifiers(Request);
			const TOptional<int32> ClickedCaret = ParseCaret(Request);
			const TSharedRef<SWidget> Widget = ResolveWidget(Request);
			bHandled = Action == "click" ? Input.ClickAt(Widget, Modifiers) : Input.DoubleClickAt(Widget, Modifiers);
			// The host has no text layout to hit; the page says where in the text the click landed.
			SEditableTextBox* TextBox = dynamic_cast<SEditableTextBox*>(&Widget.Get());
			if (ClickedCaret.IsSet() && TextBox != nullptr && HasFocus(Widget) && (Modifiers.IsShiftDown() || !TextBox->AnyTextSelected()))
			{
				MoveCaret(Input, *TextBox, ClickedCaret.GetValue(), Modifiers.IsShiftDown());
			}
		}
		else if (Action == "setText")
		{
			const FString NewText = ParseText(Request, true);
			const TSharedRef<SWidget> Widget = ResolveWidget(Request);
			SEditableTextBox* TextBox = dynamic_cast<SEditableTextBox*>(&Widget.Get());
			if (TextBox == nullptr)
			{
				throw FActionError{ 400, FString::Printf(TEXT("%s is not a text box; nothing was done."), *WebWidgetTree::DescribeWidget(*Widget)) };
			}
			if (TextBox->IsTextReadOnly())
			{
				throw FActionError{ 409, FString::Printf(TEXT("%s is read-only; nothing was done."), *WebWidgetTree::DescribeWidget(*Widget)) };
			}
			// A user clicks a text box before typing into it.
			if (!HasFocus(Widget))
			{
				Input.ClickAt(Widget);
			}
			if (!HasFocus(Widget))
			{
				throw FActionError{ 409, FString::Printf(TEXT("%s does not take keyboard focus; nothing was typed."), *WebWidgetTree::DescribeWidget(*Widget)) };
			}
			// The page reports the whole new text; it reaches the box as the keystrokes that make it.
			EditInto(Input, *TextBox, NewText);
			bHandled = true;
		}
		else if (Action == "type")
		{
			const FString Text = ParseText(Request, true);
			Input.Type(Text);
			bHandled = true;
		}
		else if (Action == "key")
		{
			const json KeyValue = Request.value("key", json());
			if (!KeyValue.is_string())
			{
				throw FActionError{ 400, TEXT("\"key\" must name a key, such as \"Enter\", \"Escape\", \"Tab\" or \"Down\".") };
			}
			const FString KeyName = WebWidgetTree::FromUtf8(KeyValue.get<std::string>());
			// Only the keys of the input driver's table: anything else is refused rather than turned into a key the host does not know.
			const FKey* Key = FInputDriver::FindNamedKey(KeyName);
			if (Key == nullptr)
			{
				throw FActionError{ 400, FString::Printf(TEXT("Unknown key \"%s\"; nothing was done."), *KeyName) };
			}
			const FModifierKeysState Modifiers = ParseModifiers(Request);
			bHandled = Input.PressKey(*Key, Modifiers);
		}
		else if (Action == "scroll")
		{
			ScrollList(Request, ResolveWidget(Request));
			bHandled = true;
		}
		else if (Action == "upload")
		{
			const json Name = Request.value("name", json());
			const json Offset = Request.value("offset", json());
			const json Data = Request.value("data", json());
			const json Last = Request.value("last", json(false));
			if (!Name.is_string() || Name.get<std::string>().size() > 1024 || !Offset.is_number_unsigned() || !Data.is_string() || !Last.is_boolean())
			{
				throw FActionError{ 400, TEXT("An upload names the file (\"name\"), where its piece goes (\"offset\"), the piece in base64 (\"data\") and whether it is the last (\"last\").") };
			}
			const FWebUploadResult Uploaded = Upload.Receive(WebWidgetTree::FromUtf8(Name.get<std::string>()), Offset.get<uint64>(), Data.get<std::string>(), Last.get<bool>());
			if (Uploaded.Status != 200)
			{
				throw FActionError{ Uploaded.Status, Uploaded.Error };
			}
			if (!Uploaded.bImported)
			{
				// A piece on its way changes nothing to show.
				FWebResponse Response;
				Response.Body = json{ { "handled", true } }.dump();
				return Response;
			}
			bHandled = true;
		}
		else if (Action == "layout")
		{
			const json Layout = ReadPageLayout(Request.value("layout", json()));
			if (SavePageLayout && !SavePageLayout(Layout.dump()))
			{
				throw FActionError{ 500, TEXT("The window layout could not be kept in the project; it stays for this page only.") };
			}
			bHandled = true;
		}
		else
		{
			throw FActionError{ 400, FString::Printf(TEXT("Unknown action \"%s\"; nothing was done."), *WebWidgetTree::FromUtf8(Action)) };
		}
		Result["handled"] = bHandled;
	}
	catch (const FActionError& Error)
	{
		return MakeWebError(Error.Status, Error.Message);
	}
	PumpMainThread();
	return MakeStateResponse(-1, std::move(Result));
}
