// Base of the tag component's property objects (Texts, and the objects of
// the other frame kinds): each belongs to one ID3Tag for its whole life.
#pragma once

namespace tagvale::id3 {

class ID3Tag;

class ID3Persistent {
 public:
  explicit ID3Persistent(ID3Tag& tag) : tag_(tag) {}
  virtual ~ID3Persistent() = default;
  ID3Persistent(const ID3Persistent&) = delete;
  ID3Persistent& operator=(const ID3Persistent&) = delete;

  ID3Tag& Tag() const { return tag_; }

  // Called after the tag was opened (true) or closed (false), so that an
  // object keeping something derived from the frames (a picture cache) can
  // refresh or drop it.
  virtual void ActiveChanged(bool /*active*/) {}

 private:
  ID3Tag& tag_;
};

}  // namespace tagvale::id3
