# host_module(<Name> [ENGINE_NATIVE] [REFLECTED]
#             [PUBLIC_DEPS <modules>...] [PRIVATE_DEPS <modules>...] [LIBS <libraries>...])
#
# Builds one engine-style module as libHostEditor-<Name>.so from <dir>/Public, <dir>/Classes and
# <dir>/Private, the way the engine's build tool lays a module out:
#  - hidden symbol visibility; only what carries <NAME>_API is seen by other modules;
#  - Public/ (and Classes/) are include roots for dependants, Private/ only for the module itself;
#  - REFLECTED runs HeaderTool over the module's headers first and compiles what it writes;
#  - ENGINE_NATIVE builds with the language standard of the chosen engine line (C++17 for 5.1,
#    C++14 for 4.27), as plug-in code is compiled by that engine.
function(host_module Name)
	cmake_parse_arguments(M "ENGINE_NATIVE;REFLECTED" "" "PUBLIC_DEPS;PRIVATE_DEPS;LIBS" ${ARGN})

	set(Dir "${CMAKE_CURRENT_SOURCE_DIR}")
	file(GLOB_RECURSE Sources CONFIGURE_DEPENDS "${Dir}/Private/*.cpp")
	file(GLOB_RECURSE Headers CONFIGURE_DEPENDS "${Dir}/Public/*.h" "${Dir}/Classes/*.h" "${Dir}/Private/*.h")

	add_library(${Name} SHARED ${Sources} ${Headers})
	set_target_properties(${Name} PROPERTIES
		OUTPUT_NAME "HostEditor-${Name}"
		CXX_VISIBILITY_PRESET hidden
		VISIBILITY_INLINES_HIDDEN ON)
	string(TOUPPER "${Name}" Upper)
	target_compile_definitions(${Name}
		PUBLIC "${Upper}_API=DLLEXPORT"
		PRIVATE "UE_MODULE_NAME=\"${Name}\"")
	target_include_directories(${Name} PUBLIC "${Dir}/Public" PRIVATE "${Dir}/Private")
	if(EXISTS "${Dir}/Classes")
		target_include_directories(${Name} PUBLIC "${Dir}/Classes")
	endif()
	target_link_options(${Name} PRIVATE "-Wl,--no-undefined")

	if(M_ENGINE_NATIVE)
		set_target_properties(${Name} PROPERTIES CXX_STANDARD ${HOST_PLUGIN_CXX_STANDARD})
	endif()

	if(M_REFLECTED)
		set(GenDir "${CMAKE_CURRENT_BINARY_DIR}/Inc/${Name}")
		set(Outputs "")
		set(Reflected "")
		foreach(Header IN LISTS Headers)
			# Only headers with reflection markup get generated files, as with the engine's tool.
			file(STRINGS "${Header}" Markup REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM|UINTERFACE)[ \t]*\\(")
			if(Markup)
				get_filename_component(Stem "${Header}" NAME_WE)
				list(APPEND Reflected "${Header}")
				list(APPEND Outputs "${GenDir}/${Stem}.generated.h" "${GenDir}/${Stem}.gen.cpp")
			endif()
		endforeach()
		list(APPEND Outputs "${GenDir}/${Name}.init.gen.cpp")
		add_custom_command(
			OUTPUT ${Outputs}
			COMMAND HeaderTool --module "${Name}" --output "${GenDir}" ${Reflected}
			DEPENDS HeaderTool ${Reflected}
			COMMENT "Generating reflection code for ${Name}"
			VERBATIM)
		list(FILTER Outputs INCLUDE REGEX "\\.cpp$")
		target_sources(${Name} PRIVATE ${Outputs})
		target_include_directories(${Name} PUBLIC "${GenDir}")
	endif()

	target_link_libraries(${Name} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_PRIVATE_DEPS} ${M_LIBS})
endfunction()
