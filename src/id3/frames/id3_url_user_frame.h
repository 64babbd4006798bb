// A user-defined link (WXXX; WXX in ID3v2.2): a description and a URL. Any
// number may share a description.
#pragma once

#include <string>

#include "id3/id3_frame.h"
#include "id3/id3_string_pair.h"

namespace tagvale::id3 {

class ID3URLUserFrame : public ID3Frame {
 public:
  static const ID3FrameClass& Class();

  ID3URLUserFrame(ID3Controller* controller, ID3FrameID id);

  const std::string& Description() const { return description_.AnsiText; }
  void SetDescription(const std::string& value);
  const std::u16string& DescriptionW() const { return description_.WideText; }
  void SetDescriptionW(const std::u16string& value);
  const std::string& URL() const { return url_; }
  void SetURL(const std::string& value);

  void Assign(const ID3Frame* source) override;
  void ReadData() override;
  void WriteData() override;
  bool IsBlank() const override;
  std::uint32_t DataSizeFor(ID3Encoding encoding) const override;
  bool ValidateFrame(FrameCheckAction action) override;
  void ClearData() override;
  bool TextsFitLatin1() const override;

 private:
  ID3StringPair description_;
  std::string url_;
};

}  // namespace tagvale::id3
