"""The pieces the content generators build interface templates from: the palette, a rect, an image, a label
and an object with its components and children, as the scene files write them."""

PANEL, DEEP, INK, SOFT = "#F6F1E7", "#EAE1CF", "#2E2A24", "#6B6152"
ACCENT, HUD_BAR, WHITE = "#3EBB70", "#1F2A36", "#FFFFFF"
SHADOW = {"shadowOffset": [0, -4], "shadowSoftness": 10, "shadowColor": "#00000059"}


def rect(anchor_min, anchor_max, pivot, size):
    return {"type": "RectTransform",
            "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot, "sizeDelta": size}}


def image(color, radius=0, raycast=False, shadow=False, fill=None):
    fields = {"color": color, "raycastTarget": raycast}
    if radius:
        fields["cornerRadius"] = radius
    if shadow:
        fields.update(SHADOW)
    if fill:
        fields["fillMethod"] = fill
    return {"type": "Image", "fields": fields}


def label(text, size, color, align="Center", wrap=False, key_prefix=None):
    """A text starting with `key_prefix` is a key of content/texts/en.json, anything else the text itself."""
    value = {"textKey": text} if key_prefix and text.startswith(key_prefix) else text
    return {"type": "RichText", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align,
                                           "verticalAlignment": "Middle", "wordWrapping": wrap,
                                           "raycastTarget": False}}


def node(name, *components, position=None, children=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if position:
        o["position"] = position
    o["components"] = list(components)
    if children:
        o["children"] = children
    return o
