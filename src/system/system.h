// Layer: system includes text only.
// The system: everything brlform asks of the operating system, behind
// OS-free headers. Its files include only text/ and each other; code above
// includes the headers of the units it uses, not this one.
//
// A platform is a set of whole files, <unit>_<platform>.cc, chosen in the
// one if(WIN32) block of src/CMakeLists.txt; what all platforms share is
// written once in portable .cc files over small platform steps. A new
// platform supplies:
//   char_case.h        UpperCaseChar
//   code_page_platform.h  DecodeAnsiByte, BestAnsiByte, AnsiIsWindows1252
//   drive.h            DriveSize, DriveReady, DriveName
//   file_names.h       all of it: full names, extensions, existence
//   file_services.h    InputFile, ReadFileStart, and OutputFile's
//                      constructor and destructor over its OutputFileState
//   output_file_platform.h  the steps of OutputFile's Write, Rewrite and
//                      Close
//   shared_library.h   opening a library at run time and its functions
//   legacy_code_page.h LegacyCodePage::Build, through FillTables
//   native_string.h    NativeLoneSurrogates, the form of its system strings
//   process.h          InitProcess, ProcessArguments, ProgramFileName
//   sound.h            ErrorBeep, QuestionSound
// and in src/console: console_platform.h, SetRawOutput and SetProcessedInput
// (console.h), ReadKey and KeyModeScope (key_input.h).
// Platform functions answer bool or a small result, or throw the error that
// their header names; none prints.
#ifndef BRLFORM_SYSTEM_SYSTEM_H_
#define BRLFORM_SYSTEM_SYSTEM_H_
#endif  // BRLFORM_SYSTEM_SYSTEM_H_
