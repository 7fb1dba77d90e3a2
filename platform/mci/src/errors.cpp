/*
 * Turns the error numbers of the command interpreter into the English sentences a caller can show.
 * ErrorText is a plain lookup with no state, and Session::Command returns its text in place of a
 * reply when a command fails.
 */
#include "mci/errors.h"

namespace mci {

// A new error code needs its own case here, or its failure reads as an empty string, just like a
// command that succeeds with nothing to report.
std::string ErrorText(unsigned error) {
    switch (error) {
    case kUnrecognizedKeyword: return "The driver cannot recognize the specified command parameter.";
    case kUnrecognizedCommand: return "The driver cannot recognize the specified command.";
    case kHardware: return "There is a problem with your media device. Make sure it is working correctly or contact the device manufacturer.";
    case kInvalidDeviceName: return "The specified device is not open or is not recognized by MCI.";
    case kMissingCommandString: return "No command was specified.";
    case kBadInteger: return "The specified integer is invalid for this command.";
    case kDriverInternal: return "There is a problem with the device driver. Check with the device manufacturer about obtaining a new driver.";
    case kMissingParameter: return "The specified command requires a parameter. Please supply one.";
    case kFileNotFound: return "Cannot find the specified file. Make sure the path and filename are correct.";
    case kDeviceNotReady: return "The device driver is not ready.";
    // Given when "all" comes with a verb other than close, stop, pause or resume.
    case kCannotUseAll: return "Cannot use 'all' as the device name with the specified command.";
    case kExtensionNotFound: return "Cannot determine the device type from the given filename extension.";
    case kOutOfRange: return "The specified parameter is out of range for the specified command.";
    case kDuplicateAlias: return "The specified alias is already being used in this application. Use a unique alias.";
    case kMissingDeviceName: return "The specified command requires an alias, file, driver, or device name. Please supply one.";
    case kBadTimeFormat: return "The specified value for the time format is invalid. Refer to the MCI documentation for valid formats.";
    case kNoClosingQuote: return "A closing double-quotation mark is missing from the parameter value. Please supply one.";
    case kDuplicateFlags: return "A parameter or value was specified twice. Only specify it once.";
    case kInvalidFile: return "The specified file cannot be played on the specified MCI device. The file may be corrupt, or not in the correct format.";
    case kExtraCharacters: return "Cannot specify extra characters after a string enclosed in quotation marks.";
    // Used for type names that are recognised but have no device here, such as "cdaudio"; an
    // unknown type name gets kInvalidDeviceName instead.
    case kDeviceNotInstalled: return "The specified device is not installed on the system. Use the Drivers option in Control Panel to install the device.";
    case kSequencerNoMidiPresent: return "The system has no installed MIDI devices. Use the Drivers option from the Control Panel to install a MIDI driver.";
    // Serves two cases: a window handle with no live target behind it, and "where source" while
    // the picture size is still unknown.
    case kNoWindow: return "There is no display window.";
    case kFileRead: return "Cannot read the specified file. Make sure the file is still present, or check your disk or network connection.";
    // Also catches kNoError, so success has no text.
    default: return "";
    }
}

} // namespace mci
