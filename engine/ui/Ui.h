#pragma once

// The user-interface toolkit, in one include. What it offers:
//
//   UiSystem        the engine service: screen size (engine::Screen unless fixed), enabled
//                   canvases, the layout pass (each frame, in Render), DrawList for the renderer
//   Canvas          root of a widget tree, scaled from a reference resolution; sort order
//   RectTransform   anchors, pivot, anchored position, size delta; rects in canvas units and
//                   screen pixels; the object's Transform follows (world = screen pixels)
//   Graphic         colour, raycast target, state tint; base of
//     Text          text, font, size, alignment
//     Image         sprite, colour, simple / sliced / tiled / filled, fill amount 0..1
//   Sprite          a data asset: texture name and rect
//   Selectable      interactable flag and state colours; base of
//     Button        onClick CallbackList
//     Slider        min / max / whole numbers, clamped value, onValueChanged, pointer drag
//   HorizontalLayoutGroup, LayoutElement   row layout
//   EventSystem     pointer down / move / up by pointer id, hit testing, dispatch to the
//                   IPointer…Handler / I…DragHandler interfaces (PointerEvents.h)
//   FocusNavigator  keyboard and pad focus: the axes move it between the widgets a pointer could
//                   press now, "Submit" presses it; outlined while keys or a pad are in use
//   EventTrigger    entries of callbacks per pointer event, for scene data
//   ModalScreen     a screen that blocks the pointer, shortcuts, focus and the game's buttons
//                   for everything drawn under it
//   ButtonShortcut  a virtual button ("Cancel", "Pause") that presses a button, topmost first
//   KeyLabel        a text naming a button's key on the device in use
//   DeviceText      a localized text in the variant of the device in use, naming its keys
//   DeviceHint      a text kept in that form as the device or the language changes
//   ShowForDevice   shows an object only while one kind of device is in use (touch controls)
//   OnScreenJoystick, OnScreenButton   touch controls feeding the virtual axes and buttons
//                   through input sources of their own (engine/input/WidgetInput.h)
//   UiTextures      the pictures sprites name: textures and render textures
//
// Screen positions are pixels with the origin at the screen's lower-left corner, y up.
//
// Drawing lives beside, in two layers: draw/ turns DrawList (back to front) into batched
// triangles with no GL (UiFonts, UiTextLayout, UiGeometryBuilder), and gl/UiGlRenderer draws
// them through the GL backend's overlay hook (UiGlRenderer::Attach once the backend exists).

#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DeviceHint.h"
#include "engine/ui/DeviceText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyLabel.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShowForDevice.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTextures.h"
