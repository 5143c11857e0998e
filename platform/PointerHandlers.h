#pragma once

#include "platform/PointerEventData.h"

namespace platform {

// What a component implements to receive pointer events; one interface per event, so that each event
// bubbles on its own from the object hit to the nearest active, enabled component that implements it.
//
// For one touch the handlers are chosen at the press, from the object hit then: press, then (once the
// pointer has moved the drag threshold away, and only when a drag or drag-begin handler exists) drag begin
// and one drag step per move, then release, then drag end. A click follows the release when no drag began
// and the pointer is released over an object whose click handler is the one found at the press.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace platform
