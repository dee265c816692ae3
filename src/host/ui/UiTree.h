#pragma once

// The UI element tree of the current screen, in memory, loaded from scenes/<Screen>.json;
// implements the Ui interface and is shared by the window and the headless host.
//
// Host-side API used by the frame loop, the renderer and the script runner:
//   Load(json, handlers)  builds the elements; an unknown handler is an error
//   Clear()               drops every element (screen unload)
//   Elements()            every element in draw order, with kind, rect, colour, text, font
//                         size, alignment, rotation, scale, shape, visibility
//   IsShown(e)            active and every parent active
//   HandleTouch(input)    runs a button's handler when a press that began on it ends on it
//   FindButton(key)       a button by tag, name or the handler it calls (script "press")
//   ClipOf(e)             the element's sound clip ("" when none)
//   ToJson()              the elements as the script dump shows them
//
// The owner of the headless host fills this header in; the names above are the contract.
