"""mutagen as an independent peer of Tagvale's interoperability tests.

    mutagen_peer.py write FILE TAG    puts the tag TAG (a JSON file) in front of
                                      FILE, which holds no tag yet
    mutagen_peer.py read FILE         prints the tag mutagen reads from FILE as JSON

TAG: {"version": 2, 3 or 4, "padding": bytes of padding,
      "separator": "/" to join several values of a text frame with "/",
                   null to separate them with NUL as ID3v2.4 does,
      "as_given": true to write the frames as they are listed (duplicates, and
                  frames the version does not have, as real files hold them),
      "frames": [{"class": "TPE1", "args": {"encoding": 1, "text": ["A", "B"]}}, ...]}
"args" are the keyword arguments of the mutagen frame class; an argument whose
name ends in "_hex" is given as hexadecimal bytes ("data_hex": "ffd8").

ID3v2.3 and 2.4 tags in their own encodings are written by mutagen's own
save. mutagen writes no ID3v2.2 tags, and turns UTF-8 and UTF-16BE into
UTF-16 in ID3v2.3 tags; those tags (which other taggers do write) get
mutagen's frame bodies in a minimal container written here; so do tags
whose frames are to be written as given.

The read output: {"version": "2.3", "frames": {key: {"repr": ..., "encoding": ...,
"text": [...]}}}, where key is mutagen's HashKey of the frame, "repr" its
value without the encoding, "encoding" its encoding byte (null when it has
none) and "text" its texts (for text frames); {"version": null} without a tag.
"""
import json
import re
import struct
import sys

import mutagen.id3
from mutagen.id3._util import ID3SaveConfig

# Identifiers of ID3v2.2 for the frames the tests write in such tags; the
# bodies of these frames have the same layout in both versions.
V22_IDS = {
    "TIT2": b"TT2", "TPE1": b"TP1", "TALB": b"TAL", "TRCK": b"TRK", "TCOM": b"TCM",
    "TCON": b"TCO", "TYER": b"TYE", "TBPM": b"TBP", "COMM": b"COM", "TXXX": b"TXX",
    "USLT": b"ULT", "WXXX": b"WXX", "PCNT": b"CNT", "POPM": b"POP", "TSSE": b"TSS",
}


def make_frame(description):
    args = {}
    for name, value in description["args"].items():
        if name.endswith("_hex"):
            args[name[:-4]] = bytes.fromhex(value)
        else:
            args[name] = value
    return getattr(mutagen.id3, description["class"])(**args)


def sync_safe(value):
    return bytes(((value >> 21) & 0x7F, (value >> 14) & 0x7F, (value >> 7) & 0x7F, value & 0x7F))


def own_container(version, frames, padding, separator):
    """A tag of mutagen's frame bodies; the values of a frame are joined by
    `separator`, or separated by NUL when it is None."""
    body = b""
    for frame in frames:
        if separator and isinstance(frame, mutagen.id3.TextFrame):
            frame.text = [separator.join(str(text) for text in frame.text)]
        # The ID3v2.4 form keeps the frame's encoding.
        data = frame._writeData(ID3SaveConfig(4))
        name = type(frame).__name__
        if version == 2:
            body += V22_IDS[name] + struct.pack(">I", len(data))[1:] + data
        elif version == 4:
            body += name.encode("ascii") + sync_safe(len(data)) + b"\0\0" + data
        else:
            body += name.encode("ascii") + struct.pack(">IH", len(data), 0) + data
    body += b"\0" * padding
    return b"ID3" + bytes((version, 0, 0)) + sync_safe(len(body)) + body


def write(path, description_path):
    with open(description_path, encoding="utf-8") as description_file:
        description = json.load(description_file)
    version = description["version"]
    frames = [make_frame(frame) for frame in description["frames"]]
    wide_only_in_24 = any(getattr(frame, "encoding", 0) in (2, 3) for frame in frames)
    own = description.get("as_given", False)
    if not own and (version == 4 or (version == 3 and not wide_only_in_24)):
        tag = mutagen.id3.ID3()
        for frame in frames:
            tag.add(frame)
        tag.save(path, v2_version=version, v23_sep=description.get("separator"),
                 padding=lambda info: description["padding"])
        return
    with open(path, "rb") as audio_file:
        audio = audio_file.read()
    with open(path, "wb") as out:
        out.write(own_container(version, frames, description["padding"], description.get("separator")))
        out.write(audio)


def read(path):
    try:
        tag = mutagen.id3.ID3(path, translate=False, load_v1=False)
    except mutagen.id3.ID3NoHeaderError:
        print(json.dumps({"version": None}))
        return
    frames = {}
    for key, frame in tag.items():
        encoding = getattr(frame, "encoding", None)
        entry = {
            "repr": re.sub(r"encoding=<Encoding\.\w+: \d>, ", "", repr(frame)),
            "encoding": None if encoding is None else int(encoding),
        }
        if isinstance(frame, mutagen.id3.TextFrame):
            entry["text"] = [str(text) for text in frame.text]
        frames[key] = entry
    version = "%d.%d" % (tag.version[0], tag.version[1])
    print(json.dumps({"version": version, "frames": frames}, ensure_ascii=False))


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    else:
        read(sys.argv[2])
