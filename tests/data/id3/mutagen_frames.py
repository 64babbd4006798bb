"""Prints the frames mutagen reads from a file's ID3v2 tag, one per line,
sorted: the frame's hash key and its value without the text encoding (which
a writer may choose). Used by the engine's corpus test as an independent
reader. "NOTAG" when there is no tag, "ERROR <kind>" when mutagen fails."""
import re
import sys

import mutagen.id3


def main(path):
    try:
        tag = mutagen.id3.ID3(path, translate=False, load_v1=False)
    except mutagen.id3.ID3NoHeaderError:
        print("NOTAG")
        return
    except Exception as error:  # the reader's verdict is the output
        print("ERROR", type(error).__name__)
        return
    lines = []
    for frame in tag.values():
        text = re.sub(r"encoding=<Encoding\.\w+: \d>, ", "", repr(frame))
        lines.append(frame.HashKey + " " + text)
    for line in sorted(lines):
        print(line)


if __name__ == "__main__":
    main(sys.argv[1])
