#!/usr/bin/env python3
"""Checks that the includes inside the tag engine (src/id3) point one way:
core types -> fields -> frames -> frame list -> controller -> tag component.
A file may include files of its own layer and of the layers before it; an
include of a later layer, or a file that belongs to no layer, is reported and
makes the exit code 1.
    tools/check_engine_layers.py [SOURCE_ROOT]   (default: the repository's src)
"""
import pathlib
import re
import sys

# The layers in order, each a list of patterns over paths below src/id3 (the
# file name without its .h or .cpp); the first layer with a matching pattern
# holds the file.
LAYERS = [
    ("fields", [r"frames/id3_field_kinds", r"frames/id3_counter", r"frames/id3_text_values",
                r"frames/id3_further_values", r"frames/id3_frame_fields", r"frames/id3_name_value_list",
                r"frames/id3_picture_type"]),
    ("frame list", [r"id3_base", r"id3_frames", r"id3_header", r"id3_extended_header",
                    r"frames/id3_counterpart_conversion"]),
    ("frames", [r"id3_frame", r"id3_frame_class", r"id3_frame_owner", r"id3_frame_registry",
                r"id3_check_language", r"frames/.*"]),
    ("controller", [r"id3_controller"]),
    ("tag component", [r"tag/.*"]),
    ("core types", [r"text/.*", r"id3_[a-z0-9_]+"]),
]
ORDER = ["core types", "fields", "frames", "frame list", "controller", "tag component"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"id3/([^"]+)\.(?:h|cpp)"')


def layer_of(stem):
    for name, patterns in LAYERS:
        if any(re.fullmatch(pattern, stem) for pattern in patterns):
            return name
    return None


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parent.parent / "src"
    engine = root / "id3"
    problems = []
    for path in sorted(engine.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        stem = path.relative_to(engine).with_suffix("").as_posix()
        own = layer_of(stem)
        if own is None:
            problems.append(f"{path.relative_to(root)}: in no layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            if target is not None and ORDER.index(target) > ORDER.index(own):
                problems.append(f"{path.relative_to(root)}:{number}: {own} includes "
                                f"{target} (id3/{match.group(1)})")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
