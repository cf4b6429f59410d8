#!/usr/bin/env python3
"""Writes the tutorial's content: the "Tutorial" template (its controller, markers over the start area, the
text panel, the fade, the explanatory popups and the reward panel) and the templates it places at run time
(the bouncing pointer, the world bubble, the tip on the House card). The texts themselves are in
content/texts/en.json under "tutorial"; the scene's "Tutorial" instance wires the controller to the map and
the HUD. Run from anywhere: python3 tools/generate_tutorial.py
"""
import os
import subprocess
import sys

from ui_nodes import ACCENT, DEEP, INK, PANEL, SOFT, WHITE, image, rect
from ui_nodes import label as plain_label
from ui_nodes import node as fill

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
UI = os.path.join(CONTENT, "templates", "ui")

# The portrait screen's width less 12 on each side.
PANEL_WIDTH = 516

# Where the stages point, as tile centres of the start area (tile numbers of the main map).
TILE_CENTRES = {2: [2.25, 0, 1.299], 4: [0.0, 0, -2.5981], 6: [-2.25, 0, 1.299], 11: [4.5, 0, -2.5981]}
MARKERS = {"0": 2, "1": 2, "2": 4, "3": 4, "9": 6, "10": 4, "13": 11}


def label(text, size, color, align="Center", wrap=True):
    return plain_label(text, size, color, align, wrap, key_prefix="tutorial.")


def button(path, name, text_key, clicks, color=ACCENT, ink=WHITE, size=(400, 64), y=24):
    return fill(name, rect([0.5, 0], [0.5, 0], [0.5, 0], list(size)), image(color, 16, raycast=True),
                {"type": "Button", "fields": {"targetGraphic": path + ":Image", "normalColor": WHITE,
                                              "highlightedColor": "#F2F2F2", "pressedColor": "#C9C9C9",
                                              "disabledColor": "#FFFFFF80", "onClick": clicks}},
                position=[0, y, 0],
                children=[fill("Label", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), label(text_key, 22, ink, wrap=False))])


def switch(path, operation):
    return {"target": path + ":ActiveSwitch", "operation": operation}


def card(path, name, title_key, body_key, clicks, height, anchor_y=0.5, y=0, button_key="tutorial.ok"):
    """A rounded card with a title, a body text and one accent button at its foot."""
    return fill(name, rect([0.5, anchor_y], [0.5, anchor_y], [0.5, anchor_y], [480, height]),
                image(PANEL, 20, raycast=True, shadow=True), {"type": "ActiveSwitch", "fields": {}},
                position=[0, y, 0], active=False,
                children=[
                    fill("Title", rect([0, 1], [1, 1], [0.5, 1], [-48, 44]), label(title_key, 28, INK),
                         position=[0, -18, 0]),
                    fill("Body", rect([0, 1], [1, 1], [0.5, 1], [-48, height - 170]), label(body_key, 22, SOFT),
                         position=[0, -66, 0]),
                    button(path + "/Button", "Button", button_key, clicks),
                ])


def modal(name, title_key, body_key, height=290):
    """A card over the fade; its button closes both."""
    path = "/Tutorial/Overlay/" + name
    return card(path, name, title_key, body_key,
                [switch(path, "Hide"), switch("/Tutorial/Overlay/Fade", "Hide")], height)




def tip(name, body_key, clicks, button_key):
    """A strip low on the screen, between the start area's tiles and the HUD's widgets at the bottom, so the
    map above it stays free to tap: its text on the left, its button on the right."""
    path = "/Tutorial/Panels/" + name
    return fill(name, rect([0.5, 0], [0.5, 0], [0.5, 0], [PANEL_WIDTH, 96]), image(PANEL, 20, raycast=True, shadow=True),
                {"type": "ActiveSwitch", "fields": {}}, position=[0, 196, 0], active=False, children=[
        fill("Body", rect([0, 0], [1, 1], [0, 0.5], [-196, -12]), label(body_key, 20, INK, align="Left"),
             position=[20, 0, 0]),
        fill("Button", rect([1, 0.5], [1, 0.5], [1, 0.5], [156, 64]), image(ACCENT, 16, raycast=True),
             {"type": "Button", "fields": {"targetGraphic": path + "/Button:Image", "normalColor": WHITE,
                                           "highlightedColor": "#F2F2F2", "pressedColor": "#C9C9C9",
                                           "disabledColor": "#FFFFFF80", "onClick": clicks}},
             position=[-16, 0, 0],
             children=[fill("Label", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), label(button_key, 22, WHITE, wrap=False))]),
    ])


def reward_panel():
    path = "/Tutorial/Overlay/Reward Panel"
    return fill("Reward Panel", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), image("#2E2A2499", raycast=True),
                active=False,
                children=[fill("Card", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [480, 360]),
                               image(PANEL, 20, raycast=True, shadow=True), children=[
                    fill("Title", rect([0, 1], [1, 1], [0.5, 1], [-48, 48]), label("tutorial.rewardTitle", 28, INK),
                         position=[0, -20, 0]),
                    fill("Description", rect([0, 1], [1, 1], [0.5, 1], [-48, 64]),
                         label("tutorial.rewardText", 22, SOFT), position=[0, -74, 0]),
                    fill("Well", rect([0.5, 1], [0.5, 1], [0.5, 1], [400, 64]), image(DEEP, 14),
                         position=[0, -152, 0], children=[
                        fill("Count", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]),
                             label("<sprite name=Money> 1.2k  <sprite name=Food> 200  <sprite name=Wood> 200  "
                                   "<sprite name=Stone> 200", 22, INK, wrap=False))]),
                    button(path + "/Card/Collect", "Collect", "tutorial.rewardCollect",
                           [{"target": "/Tutorial:TutorialController", "operation": "CollectRewardForTutorial"}],
                           size=(400, 68), y=28),
                ])])


def tutorial():
    markers = [fill("Marker " + n, position=TILE_CENTRES[tile]) for n, tile in MARKERS.items()]
    # Panels keep the portrait width, centred, on a wide window.
    text_panel = fill("Text Panel", rect([0.5, 1], [0.5, 1], [0.5, 1], [PANEL_WIDTH, 112]), image(PANEL, 20, shadow=True),
                      position=[0, -92, 0], active=False, children=[
        fill("Accent", rect([0, 0], [0, 1], [0, 0.5], [8, -28]), image(ACCENT, 4), position=[14, 0, 0]),
        fill("Text", rect([0, 0], [1, 1], [0.5, 0.5], [-60, -16]), label("", 22, INK, align="Left"),
             position=[10, 0, 0]),
    ])
    stage5 = "/Tutorial:TutorialController"
    panels = fill("Panels", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]),
                  {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 17}},
                  children=[
                      text_panel,
                      tip("Popup Stage 5_4", "tutorial.popup5_4",
                          [switch("/Tutorial/Panels/Popup Stage 5_4", "Hide"),
                           switch("/Tutorial/Panels/Popup Stage 5_3", "Show")], "tutorial.next"),
                      tip("Popup Stage 5_3", "tutorial.popup5_3",
                          [{"target": stage5, "operation": "StageTutorial5CloseButton"}], "tutorial.showResearch"),
                  ])
    fade = fill("Fade", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), image("#0B1320A6", raycast=True),
                {"type": "ActiveSwitch", "fields": {}}, active=False)
    overlay = fill("Overlay", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]),
                   {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 30}},
                   children=[
                       fade,
                       modal("Popup Stage 2", "tutorial.popup2Title", "tutorial.popup2"),
                       modal("Popup Stage 4_1", "tutorial.popup4_1Title", "tutorial.popup4_1"),
                       modal("Popup Stage 7", "tutorial.popup7Title", "tutorial.popup7"),
                       reward_panel(),
                   ])
    texts = {"textTutorial" + k: {"textKey": "tutorial.stage" + k}
             for k in ["0", "1", "2", "3", "4_1", "4_2", "5_1", "5_2", "6", "7", "8", "9", "10", "11", "12", "13",
                       "14", "15"]}
    fields = {
        "tutorialPopup": "/Tutorial/Panels/Text Panel",
        "textTutorial": "/Tutorial/Panels/Text Panel/Text:RichText",
        "templatePointerTutorial": "@templates/ui/tutorial_pointer",
        "templateTutorialWorldPopup": "@templates/ui/tutorial_world_popup",
        "fadeTutorial": "/Tutorial/Overlay/Fade",
        "rewardForTutorialPanel": "/Tutorial/Overlay/Reward Panel",
        "tutorialUiPopupStage2": "/Tutorial/Overlay/Popup Stage 2",
        "tutorialUiPopupStage4_1": "/Tutorial/Overlay/Popup Stage 4_1",
        "tutorialUiPopupStage5_3": "/Tutorial/Panels/Popup Stage 5_3",
        "tutorialUiPopupStage5_4": "/Tutorial/Panels/Popup Stage 5_4",
        "tutorialUiPopupStage7": "/Tutorial/Overlay/Popup Stage 7",
        "templateTutorialUiPopupStage4": "@templates/ui/tutorial_card_popup",
    }
    for n in MARKERS:
        fields["transformForPointerTutorial" + n] = "/Tutorial/Marker " + n
    fields.update(texts)
    return {"object": fill("Tutorial", {"type": "TutorialController", "fields": fields},
                           children=markers + [panels, overlay])}


def pointer():
    return {"object": fill("Tutorial Pointer", children=[
        fill("Arrow", {"type": "MeshRenderer", "fields": {"shape": "Billboard", "size": [1.3, 1.3, 1.3],
                                                          "offset": [0, 1.9, 0], "color": WHITE,
                                                          "icon": "Pointer"}})])}


def world_popup():
    return {"object": fill("Tutorial Bubble",
                           {"type": "TutorialWorldPopup",
                            "fields": {"textTutorialWorldPopup": "/Tutorial Bubble/Bubble/Text:RichText"}},
                           children=[fill("Bubble", {"type": "Canvas", "fields": {"renderMode": "WorldSpace",
                                                                                  "sortingOrder": 4,
                                                                                  "keepInPanelArea": True}},
                                          rect([0.5, 0.5], [0.5, 0.5], [0.5, 0], [300, 92]),
                                          image(PANEL, 18, shadow=True), position=[0, 3.6, 0], children=[
                               fill("Text", rect([0, 0], [1, 1], [0.5, 0.5], [-28, -12]),
                                    label("", 20, INK))])])}


def card_popup():
    return {"object": fill("Tutorial Card Tip", rect([0.5, 1], [0.5, 1], [0.5, 0], [200, 40]),
                           image(ACCENT, 20, shadow=True), children=[
        fill("Label", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), label("tutorial.cardTip", 18, WHITE, wrap=False))])}


def main():
    files = {"tutorial.json": tutorial(), "tutorial_pointer.json": pointer(),
             "tutorial_world_popup.json": world_popup(), "tutorial_card_popup.json": card_popup()}
    import json
    paths = []
    for name, value in files.items():
        path = os.path.join(UI, name)
        with open(path, "w") as f:
            json.dump(value, f)
        paths.append(path)
    subprocess.run([sys.executable, os.path.join(HERE, "format_json.py")] + paths, check=True)


if __name__ == "__main__":
    main()
