// A collections dialog over a settings file in a temporary folder, shown
// offscreen, with its controls found by their names and its message boxes
// and folder picker answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "../settings/settings_fixture.h"
#include "tray/collections_dialog.h"
#include "widget_driver.h"

namespace tagvale::test {

class CollectionsDialogHarness {
 public:
  CollectionsDialogHarness() {
    EXPECT_TRUE(settings.document->OpenSettingsDocument());
    settings.store->SaveSchedule({"Daily", QTime(9, 30), "", "", 0});
  }

  // Folder, name, artist and album texts, then the five flags in the order
  // of the arguments: artist, title, date prefix, track order, album.
  void Add(const QString& folder, const QString& name, const QString& artist = "",
           const QString& album = "", bool overrideArtist = false, bool overrideTitle = false,
           bool prefix = false, bool resort = false, bool overrideAlbum = false) {
    settings.store->AddCollection({.PodcastName = name,
                                   .MP3Folder = folder,
                                   .OverrideMP3Artist = overrideArtist,
                                   .MP3ArtistReplacement = artist,
                                   .OverrideMP3Album = overrideAlbum,
                                   .MP3AlbumReplacement = album,
                                   .OverrideMP3Title = overrideTitle,
                                   .PrefixMP3TitleWithDate = prefix,
                                   .ResortTrackNo = resort});
  }

  void Open() {
    dialog = std::make_unique<CollectionsDialog>(*settings.store, "Tagvale");
    dialog->show();
    dialog->activateWindow();
  }
  QStringList Stored() { return test::CollectionList(*settings.store); }

  template <class Widget>
  Widget& Find(const char* name) {
    auto* widget = dialog->findChild<Widget*>(name);
    if (widget == nullptr) throw std::logic_error(std::string("no control ") + name);
    return *widget;
  }
  QPushButton& Button(const char* name) { return Find<QPushButton>(name); }
  QLineEdit& Edit(const char* name) { return Find<QLineEdit>(name); }
  QCheckBox& Check(const char* name) { return Find<QCheckBox>(name); }
  QTreeWidget& List() { return Find<QTreeWidget>("lstPodcast"); }

  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < List().topLevelItemCount(); ++i) {
      rows << List().topLevelItem(i)->text(0) + " | " + List().topLevelItem(i)->text(1);
    }
    return rows;
  }
  bool HasSelection() { return !List().selectedItems().isEmpty(); }

  SettingsFixture settings;
  RecordedMessageBoxes boxes;
  RecordedFolderPicker picker;
  std::unique_ptr<CollectionsDialog> dialog;
};

class CollectionsDialogTest : public testing::Test, public CollectionsDialogHarness {};

}  // namespace tagvale::test
