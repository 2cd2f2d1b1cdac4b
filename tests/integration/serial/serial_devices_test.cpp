// The serial device names against the real file system: port links, the
// stable names of a by-id folder, and a device the user may not open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/posix/serial_device_names.h"
#include "platform/qt/qt_serial_port.h"

namespace tavrin::testing {
namespace {

namespace fs = std::filesystem;

// A temporary drive root with empty files standing for devices.
class DriveRoot {
 public:
  // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable buffer; the path it
  // returns is copied into path_.
  DriveRoot() {
    std::string pattern = fs::temp_directory_path() / "tavrin-devices-XXXXXX";
    path_ = ::mkdtemp(pattern.data());
  }
  // Removes the whole tree, links included.
  ~DriveRoot() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }
  // Creates any missing parent folders first, so a nested path such as dev/ttyACM0 needs no setup.
  void write(const std::string& relative, const std::string& bytes) const {
    fs::create_directories(fs::path(path_ + "/" + relative).parent_path());
    std::ofstream(path_ + "/" + relative) << bytes;
  }

 private:
  std::string path_;
};

class SerialDeviceNamesTest : public ::testing::Test {
 protected:
  std::string path(const std::string& relative) const { return root.path() + "/" + relative; }

  DriveRoot root;
  // names is declared after root, so it is built once the temporary directory exists.
  SerialDeviceNames names{root.path()};
};

TEST_F(SerialDeviceNamesTest, APortLinkIsMadeReadAndResolvedToItsDevice) {
  root.write("dev/ttyACM0", "");
  // A port with no link yet gives nullopt.
  EXPECT_EQ(names.port_link(10), std::nullopt);
  // An empty string from link_port means success; a non-empty one is a failure message.
  EXPECT_EQ(names.link_port(10, path("dev/ttyACM0")), "") << "the ports folder is made too";
  EXPECT_EQ(names.port_link(10), path("dev/ttyACM0"));
  EXPECT_EQ(names.device_of(10), fs::canonical(path("dev/ttyACM0")).string());
  EXPECT_NE(names.link_port(10, path("dev/other")), "") << "an existing link is kept";
  EXPECT_EQ(names.port_link(10), path("dev/ttyACM0"));

  fs::remove(path("dev/ttyACM0"));  // unplugged
  // The link itself is kept, but device_of gives an empty string once its target is gone.
  EXPECT_EQ(names.device_of(10), "") << "a link to nothing is a missing port";
  EXPECT_EQ(names.port_link(10), path("dev/ttyACM0"));
}

TEST_F(SerialDeviceNamesTest, TheStableNameIsTheFirstByIdNameLeadingToTheDevice) {
  root.write("dev/ttyACM0", "");
  root.write("dev/ttyACM1", "");
  fs::create_directories(path("by-id"));
  fs::create_symlink("../dev/ttyACM0", path("by-id/usb-Maker_Scanner_B-if00"));
  fs::create_symlink("../dev/ttyACM0", path("by-id/usb-Maker_Scanner_A-if00"));
  fs::create_symlink("../dev/ttyACM1", path("by-id/usb-Maker_Scale_C-if00"));
  // Both the A and the B name lead to ttyACM0, and B was made first; A is expected, so the first
  // name is first in name order, not in order of creation.
  EXPECT_EQ(stable_serial_name(path("dev/ttyACM0"), path("by-id")),
            path("by-id/usb-Maker_Scanner_A-if00"));
  EXPECT_EQ(stable_serial_name(path("dev/ttyACM1"), path("by-id")),
            path("by-id/usb-Maker_Scale_C-if00"));
  root.write("dev/ttyUSB0", "");
  EXPECT_EQ(stable_serial_name(path("dev/ttyUSB0"), path("by-id")), "") << "no by-id name";
  // A by-id folder that does not exist also gives an empty name.
  EXPECT_EQ(stable_serial_name(path("dev/ttyACM0"), path("no-such-folder")), "");
}

// Runs `check` as a user without rights to the test's files (nobody when the
// test runs as root); its exit code is the result.
int run_without_rights(const std::function<int()>& check) {
  const pid_t child = ::fork();
  if (child == 0) {
    // As root, the child drops to uid and gid 65534 and exits with 99 if that fails; as any other
    // user it keeps the test's own rights.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SerialDeviceNamesTest, ADeviceTheUserMayNotOpenIsToldApartFromAMissingOne) {
  // Others get search rights on the root and on dev, and read rights on ports, so a user without
  // rights can follow the links but cannot open ttyACM0, which only its owner may read and write.
  fs::permissions(root.path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  root.write("dev/ttyACM0", "");
  fs::permissions(path("dev"), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(path("dev/ttyACM0"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(names.link_port(10, path("dev/ttyACM0")), "");
  // Port 11 links to a device that does not exist.
  ASSERT_EQ(names.link_port(11, path("dev/gone")), "");
  fs::permissions(path("ports"),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);

  const int result = run_without_rights([this] {
    // A device the child can still read means rights were not dropped, and the case cannot be
    // tested.
    if (::access(path("dev/ttyACM0").c_str(), R_OK) == 0) return 98;  // rights not dropped
    QtSerialPort port{SerialDeviceNames(root.path())};
    port.set_port_number(10);
    // Port 10 must fail to open and report permission denied, while port 11 must fail without
    // reporting it.
    if (port.open() || !port.permission_denied()) return 1;
    port.set_port_number(11);
    if (port.open() || port.permission_denied()) return 2;
    return 0;
  });
  if (result == 98 || result == 99) GTEST_SKIP() << "no user without rights to the test's files";
  EXPECT_EQ(result, 0) << "1: the forbidden device was not told as such; 2: the missing one was";
}

}  // namespace
}  // namespace tavrin::testing
