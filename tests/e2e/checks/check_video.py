#!/usr/bin/env python3
"""check_video.py VIDEO WIDTH HEIGHT FRAMES SECONDS [AT_SECONDS X Y RRGGBB ...]: the video has that size, that
many frames and lasts that long (as ffprobe counts them); each following group names a moment, a pixel and
the colour it shows then (within a small tolerance for the encoder): "19.5 60 190 1F2A36". A colour written
"!RRGGBB" is one the pixel must not show."""
import subprocess
import sys


def probe(video):
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                          "stream=width,height,nb_read_frames:format=duration", "-of", "default=nw=1",
                          "file:" + video], check=True, capture_output=True, text=True).stdout
    return dict(line.split("=", 1) for line in out.split())


def pixel(video, at, x, y):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-ss", at, "-i", "file:" + video, "-frames:v", "1",
                          "-vf", f"format=rgb24,crop=1:1:{x}:{y}", "-f", "rawvideo", "-pix_fmt", "rgb24", "pipe:1"],
                         check=True, capture_output=True).stdout
    return tuple(raw[:3])


def near(a, b, tolerance=14):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def main(args):
    video, width, height, frames, seconds = args[:5]
    info = probe(video)
    problems = []
    if (info.get("width"), info.get("height")) != (width, height):
        problems.append(f"size {info.get('width')}x{info.get('height')}, not {width}x{height}")
    if info.get("nb_read_frames") != frames:
        problems.append(f"{info.get('nb_read_frames')} frames, not {frames}")
    if abs(float(info.get("duration", "0")) - float(seconds)) > 0.05:
        problems.append(f"lasts {info.get('duration')} s, not {seconds}")
    checks = args[5:]
    for i in range(0, len(checks), 4):
        at, x, y, colour = checks[i:i + 4]
        wanted = not colour.startswith("!")
        rgb = tuple(int(colour.lstrip("!")[k:k + 2], 16) for k in (0, 2, 4))
        shown = pixel(video, at, x, y)
        if near(shown, rgb) != wanted:
            problems.append(f"at {at} s the pixel {x},{y} is #{bytes(shown).hex()}, "
                            f"{'expected' if wanted else 'must not be'} #{colour.lstrip('!')}")
    for problem in problems:
        print(f"{video}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
