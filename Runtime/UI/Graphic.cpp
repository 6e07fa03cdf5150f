/*
 * Ties a graphic to its own object's RectTransform, looked up on each access.
 */
#include "Runtime/UI/Graphic.h"

#include "Runtime/UI/RectTransform.h"

namespace rt {

void Graphic::WhenCreated() { RectTransform::On(object()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::On(object()); }

} // namespace rt
