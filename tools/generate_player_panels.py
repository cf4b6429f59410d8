#!/usr/bin/env python3
"""Writes the player's panels: the "Player Panels" template with the bar the loading screen shows while the
time away is played, the "While you were away" panel, the settings panel behind the HUD's gear (with its
new-game confirmation) and the "Leave the game?" panel. Their texts are in content/texts/en.json under
"player"; the scene's "Player Panels" instance places them, and the gear lives in the scene's HUD.
Run from anywhere: python3 tools/generate_player_panels.py
"""
import json
import os
import subprocess
import sys

from ui_nodes import ACCENT, DEEP, INK, PANEL, SOFT, WHITE, image, node, rect
from ui_nodes import label as plain_label

HERE = os.path.dirname(os.path.abspath(__file__))
UI = os.path.join(HERE, "..", "content", "templates", "ui")

LINE, ACCENT_LIGHT, WARNING = "#D8CCB4", "#A9E4BF", "#E0533D"
COVER = "#2E2A2499"
ROOT = "/Player Panels"
CARD_WIDTH = 480
ROW_HEIGHT = 64


def label(text, size, color, align="Center", wrap=False):
    return plain_label(text, size, color, align, wrap, key_prefix="player.")


def click(component, operation, argument=None):
    c = {"target": ROOT + ":" + component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def button(path, name, caption, clicks, color, ink, size, position, anchor=(0.5, 0), pivot=(0.5, 0), text_size=22):
    return node(name, rect(list(anchor), list(anchor), list(pivot), list(size)), image(color, 14, raycast=True),
                {"type": "Button", "fields": {"targetGraphic": path + "/" + name + ":Image", "normalColor": WHITE,
                                              "highlightedColor": "#F2F2F2", "pressedColor": "#C9C9C9",
                                              "disabledColor": "#FFFFFF80", "onClick": clicks}},
                position=position,
                children=[node("Label", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), label(caption, text_size, ink))])


def cover(name, card, order_children=()):
    """A dimming cover over the whole screen that takes every tap, with its card in the middle."""
    return node(name, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), image(COVER, raycast=True), active=False,
                children=[card, *order_children])


def card(name, height, children, y=0):
    return node(name, rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [CARD_WIDTH, height]),
                image(PANEL, 20, raycast=True, shadow=True), position=[0, y, 0], children=children)


def title(text, y=-20):
    return node("Title", rect([0, 1], [1, 1], [0.5, 1], [-48, 44]), label(text, 28, INK), position=[0, y, 0])


def loading_bar():
    """Under the loading screen's text, above the loading screen itself."""
    return node("Loading Bar", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]),
                {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 101}},
                active=False, children=[
        node("Caption", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [400, 28]),
             label("player.catchingUp", 18, ACCENT_LIGHT), position=[0, -84, 0]),
        node("Track", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [320, 14]), image("#2E3B4A", 7),
             position=[0, -116, 0], children=[
            node("Fill", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), image(ACCENT, 7, fill="Horizontal"))]),
    ])


def away_panel():
    path = ROOT + "/Overlay/Away Panel/Card"
    lines = [node(kind, rect([0, 1], [1, 1], [0.5, 1], [-40, 44]), label("", 24, INK, align="Left"),
                  position=[20, -12 - 46 * i, 0]) for i, kind in enumerate(["Money", "Food", "Wood", "Stone"])]
    return cover("Away Panel", card("Card", 452, [
        title("player.awayTitle"),
        node("Time", rect([0, 1], [1, 1], [0.5, 1], [-48, 32]), label("", 22, SOFT), position=[0, -68, 0]),
        node("Gains", rect([0.5, 1], [0.5, 1], [0.5, 1], [416, 196]), image(DEEP, 14), position=[0, -112, 0],
             children=lines),
        button(path, "Continue", "player.awayContinue", [click("AwayProgress", "ClosePanel")], ACCENT, WHITE,
               (416, 68), [0, 28, 0]),
    ]))


def switch_row(path, y, caption, setting):
    row = path + "/" + caption
    return node(caption, rect([0, 1], [1, 1], [0.5, 1], [-48, ROW_HEIGHT]), position=[0, y, 0], children=[
        node("Caption", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), label("player." + setting, 22, INK, align="Left")),
        button(row, "Switch", "", [click("SettingsPanel", "Toggle", setting)], ACCENT, WHITE, (120, 56), [0, 0, 0],
               anchor=(1, 0.5), pivot=(1, 0.5)),
    ])


def stepped_row(path, y, caption, setting):
    row = path + "/" + caption
    return node(caption, rect([0, 1], [1, 1], [0.5, 1], [-48, ROW_HEIGHT]), position=[0, y, 0], children=[
        node("Caption", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), label("player." + setting, 22, INK, align="Left")),
        button(row, "Less", "\u2212", [click("SettingsPanel", "StepDown", setting)], DEEP, INK, (56, 56),
               [-176, 0, 0], anchor=(1, 0.5), pivot=(1, 0.5), text_size=28),
        node("Bar", rect([1, 0.5], [1, 0.5], [1, 0.5], [104, 10]), image(LINE, 5),
             {"type": "Slider", "fields": {"fillImage": row + "/Bar/Fill:Image", "wholeNumbers": False,
                                           "minValue": 0, "maxValue": 1, "value": 0}},
             position=[-64, -14, 0], children=[
            node("Fill", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), image(ACCENT, 5, fill="Horizontal"))]),
        node("Figure", rect([1, 0.5], [1, 0.5], [1, 0.5], [104, 30]), label("", 20, INK), position=[-64, 8, 0]),
        button(row, "More", "+", [click("SettingsPanel", "StepUp", setting)], DEEP, INK, (56, 56), [0, 0, 0],
               anchor=(1, 0.5), pivot=(1, 0.5), text_size=28),
    ])


SETTINGS_ROWS = [("Sound Effects", "effectsOn", switch_row), ("Effects Volume", "effectsVolume", stepped_row),
                 ("Music", "musicOn", switch_row), ("Music Volume", "musicVolume", stepped_row),
                 ("Away Progress", "awayProgress", switch_row), ("Away Limit", "awayCapHours", stepped_row)]
SETTINGS_HEIGHT = 680


def settings_panel():
    path = ROOT + "/Overlay/Settings Panel/Card"
    rows = [make(path, -76 - ROW_HEIGHT * i, caption, setting)
            for i, (caption, setting, make) in enumerate(SETTINGS_ROWS)]
    confirm_path = ROOT + "/Overlay/Settings Panel/Confirm"
    confirm = node("Confirm", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]), image(COVER, raycast=True), active=False,
                   children=[card("Card", 330, [
                       title("player.newGameTitle"),
                       node("Body", rect([0, 1], [1, 1], [0.5, 1], [-48, 120]), label("player.newGameBody", 22, SOFT,
                                                                                       wrap=True),
                            position=[0, -70, 0]),
                       button(confirm_path + "/Card", "Cancel", "player.newGameCancel",
                              [click("SettingsPanel", "CancelNewGame")], DEEP, INK, (200, 68), [-108, 28, 0]),
                       button(confirm_path + "/Card", "Start", "player.newGameStart",
                              [click("SettingsPanel", "StartNewGame")], WARNING, WHITE, (200, 68), [108, 28, 0]),
                   ])])
    return cover("Settings Panel", card("Card", SETTINGS_HEIGHT, [
        title("player.settingsTitle"),
        *rows,
        node("Divider", rect([0, 1], [1, 1], [0.5, 1], [-48, 2]), image(LINE), position=[0, -76 - ROW_HEIGHT * 6 - 8, 0]),
        button(path, "New Game", "player.newGame", [click("SettingsPanel", "AskNewGame")], DEEP, WARNING, (416, 60),
               [0, -76 - ROW_HEIGHT * 6 - 22, 0], anchor=(0.5, 1), pivot=(0.5, 1)),
        node("Version", rect([0, 0], [1, 0], [0.5, 0], [-48, 24]), label("", 18, SOFT), position=[0, 104, 0]),
        button(path, "Done", "player.settingsDone", [click("SettingsPanel", "Close")], ACCENT, WHITE, (416, 64),
               [0, 28, 0]),
    ]), [confirm])


def quit_panel():
    path = ROOT + "/Overlay/Quit Panel/Card"
    return cover("Quit Panel", card("Card", 250, [
        title("player.quitTitle"),
        node("Body", rect([0, 1], [1, 1], [0.5, 1], [-48, 32]), label("player.quitBody", 22, SOFT), position=[0, -70, 0]),
        button(path, "Stay", "player.quitStay", [click("QuitPanel", "Stay")], DEEP, INK, (200, 68), [-108, 28, 0]),
        button(path, "Leave", "player.quitLeave", [click("QuitPanel", "Leave")], ACCENT, WHITE, (200, 68),
               [108, 28, 0]),
    ]))


def row_path(caption):
    return ROOT + "/Overlay/Settings Panel/Card/" + caption


def player_panels():
    away = ROOT + "/Overlay/Away Panel"
    settings = {}
    for caption, setting, make in SETTINGS_ROWS:
        short = {"effectsOn": "effects", "musicOn": "music", "awayProgress": "away", "effectsVolume": "effectsVolume",
                 "musicVolume": "musicVolume", "awayCapHours": "awayCap"}[setting]
        if make is switch_row:
            settings[short + "Switch"] = row_path(caption) + "/Switch:Image"
            settings[short + "SwitchText"] = row_path(caption) + "/Switch/Label:RichText"
        else:
            settings[short + "Bar"] = row_path(caption) + "/Bar:Slider"
            settings[short + "Text"] = row_path(caption) + "/Figure:RichText"
    settings.update({"panel": ROOT + "/Overlay/Settings Panel", "confirmNewGame": ROOT + "/Overlay/Settings Panel/Confirm",
                     "versionText": ROOT + "/Overlay/Settings Panel/Card/Version:RichText",
                     "onText": {"textKey": "player.on"}, "offText": {"textKey": "player.off"},
                     "versionFormat": {"textKey": "player.version"}})
    components = [
        {"type": "AwayProgress", "fields": {
            "loadingBar": ROOT + "/Loading Bar", "loadingBarFill": ROOT + "/Loading Bar/Track/Fill:Image",
            "panel": away, "textTime": away + "/Card/Time:RichText",
            "textGains": [away + "/Card/Gains/" + kind + ":RichText" for kind in ["Money", "Food", "Wood", "Stone"]],
            "timeText": {"textKey": "player.awayTime"}}},
        {"type": "SettingsPanel", "fields": settings},
        {"type": "QuitPanel", "fields": {"panel": ROOT + "/Overlay/Quit Panel"}},
    ]
    overlay = node("Overlay", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]),
                   {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 40}},
                   children=[away_panel(), settings_panel(), quit_panel()])
    return {"object": node("Player Panels", *components, children=[loading_bar(), overlay])}


def main():
    path = os.path.join(UI, "player_panels.json")
    with open(path, "w") as f:
        json.dump(player_panels(), f)
    subprocess.run([sys.executable, os.path.join(HERE, "format_json.py"), path], check=True)


if __name__ == "__main__":
    main()
