// The tag component's links (Web): one property per link frame, the URL of
// the tag's first frame of that identifier. Writing sets that frame's URL,
// adding the frame when the tag has none; on a closed tag reads give the
// empty text and writes are ignored.
#pragma once

#include <string>

#include "id3/id3_frame_ids.h"
#include "id3/tag/id3_persistent.h"

namespace tagvale::id3 {

class ID3Web : public ID3Persistent {
 public:
  explicit ID3Web(ID3Tag& tag) : ID3Persistent(tag) {}

  std::string Artist() const { return URL(fiWWWArtist); }
  void SetArtist(const std::string& value) { SetURL(fiWWWArtist, value); }
  std::string AudioFile() const { return URL(fiWWWAudioFile); }
  void SetAudioFile(const std::string& value) { SetURL(fiWWWAudioFile, value); }
  std::string AudioSource() const { return URL(fiWWWAudioSource); }
  void SetAudioSource(const std::string& value) { SetURL(fiWWWAudioSource, value); }
  std::string CommercialInfo() const { return URL(fiWWWCommercialInfo); }
  void SetCommercialInfo(const std::string& value) { SetURL(fiWWWCommercialInfo, value); }
  std::string Copyright() const { return URL(fiWWWCopyright); }
  void SetCopyright(const std::string& value) { SetURL(fiWWWCopyright, value); }
  std::string Payment() const { return URL(fiWWWPayment); }
  void SetPayment(const std::string& value) { SetURL(fiWWWPayment, value); }
  std::string Publisher() const { return URL(fiWWWPublisher); }
  void SetPublisher(const std::string& value) { SetURL(fiWWWPublisher, value); }
  std::string RadioPage() const { return URL(fiWWWRadioPage); }
  void SetRadioPage(const std::string& value) { SetURL(fiWWWRadioPage, value); }

  // The accessors behind the properties, by link frame identifier.
  std::string URL(ID3FrameID id) const;
  void SetURL(ID3FrameID id, const std::string& value);
};

}  // namespace tagvale::id3
