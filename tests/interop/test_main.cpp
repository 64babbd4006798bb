// The interoperability tests run processes (mutagen through Python, the
// program itself) with an application object, as Qt wants for QProcess.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
