// The editor's answer to /api/state and /api/action, as the host serialises its widget trees.

export type HAlign = "fill" | "left" | "center" | "right";
export type VAlign = "fill" | "top" | "center" | "bottom";

export interface SlotLayout {
  auto?: boolean;
  fill?: number;
  maxSize?: number;
  hAlign?: HAlign;
  vAlign?: VAlign;
  padding?: [number, number, number, number];
}

export interface FontInfo {
  family: string;
  typeface: string;
  size: number;
}

export interface WidgetProps {
  font?: FontInfo;
  widthOverride?: number;
  heightOverride?: number;
  minWidth?: number;
  minHeight?: number;
  maxWidth?: number;
  maxHeight?: number;
  orientation?: "horizontal" | "vertical";
  thickness?: number;
  downArrow?: boolean;
  toggleButton?: boolean;
  /** A list's: all its items, the length of a row, the lines in its view, the items above its view. */
  items?: number;
  itemHeight?: number;
  lines?: number;
  offset?: number;
}

/** What a node is drawn as: the kinds the editor's widget trees are described with, all of them. */
export type WidgetKind =
  | "window"
  | "text"
  | "searchbox"
  | "textbox"
  | "checkbox"
  | "combobox"
  | "combobutton"
  | "menuanchor"
  | "button"
  | "row"
  | "list"
  | "separator"
  | "box"
  | "hbox"
  | "vbox"
  | "splitter"
  | "border"
  | "viewport"
  | "widget";

export interface WidgetNode {
  id: number;
  type: string;
  kind: WidgetKind;
  text?: string;
  hint?: string;
  disabled?: boolean;
  focused?: boolean;
  focusable?: boolean;
  hidden?: boolean;
  checked?: "true" | "false" | "mixed";
  selected?: boolean;
  /** A list row's place among all the list's items. */
  index?: number;
  open?: boolean;
  readOnly?: boolean;
  /** A search box whose text is not a regular expression (ICU's, lower-cased, as the bone picker reads its filter). */
  invalidPattern?: boolean;
  password?: boolean;
  /** A focused text box's selection: where it began and where the caret is (the same when nothing is selected), in UTF-16 code units. */
  selection?: [number, number];
  toolTip?: string;
  /** The widget's tag, where the page draws the widget in its own way. */
  tag?: string;
  props?: WidgetProps;
  slot?: SlotLayout;
  children?: WidgetNode[];
}

export interface WindowState {
  id: number;
  title: string;
  isMenu: boolean;
  anchor?: number;
  root: WidgetNode;
}

/** The page's arrangement of the windows, as the editor keeps it for the project. */
export interface PageLayout {
  /** Shares of the desktop's width, one per column. */
  columns?: number[];
  /** Shares of its height, one per row of panes. */
  rows?: number[];
  /** The title of the window that fills the desktop. */
  maximized?: string;
}

export interface EditorState {
  revision: number;
  /** With the first state only: the editor's window titles in layout order. */
  windowOrder?: string[];
  /** With the first state only: the editor's name of each key the page sends, by the browser's name. */
  keys?: Record<string, string>;
  /** With the first state only: the arrangement of the windows kept for the project. */
  layout?: PageLayout;
  unchanged?: boolean;
  handled?: boolean;
  windows?: WindowState[];
}

export interface Modifiers {
  ctrl?: boolean;
  shift?: boolean;
  alt?: boolean;
  meta?: boolean;
}

export type Action =
  | { action: "click" | "doubleClick"; widget: number; modifiers?: Modifiers; caret?: number }
  | { action: "setText"; widget: number; text: string }
  | { action: "type"; text: string }
  | { action: "key"; key: string; modifiers?: Modifiers }
  | { action: "layout"; layout: PageLayout }
  | { action: "scroll"; widget: number; offset: number; lines: number }
  | { action: "upload"; name: string; offset: number; data: string; last: boolean };
