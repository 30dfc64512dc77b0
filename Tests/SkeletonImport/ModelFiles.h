// Small model files written by the tests themselves, in the formats artists' tools export: a BVH take,
// glTF and GLB with a skin, an ASCII FBX rig and a COLLADA skin controller.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ModelFiles
{
	/** A BVH joint; one without children ends in an end site. */
	struct FBvhJoint
	{
		std::string Name;
		std::vector<FBvhJoint> Children;
	};

	inline void AppendBvhJoint(const FBvhJoint& Joint, bool bRoot, int Depth, std::string& Out, int& NumChannels)
	{
		const std::string Indent(size_t(Depth), '\t');
		Out += Indent + (bRoot ? "ROOT " : "JOINT ") + Joint.Name + "\n" + Indent + "{\n";
		Out += Indent + "\tOFFSET 0.0 10.0 0.0\n";
		Out += Indent + (bRoot ? "\tCHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n" : "\tCHANNELS 3 Zrotation Xrotation Yrotation\n");
		NumChannels += bRoot ? 6 : 3;
		for (const FBvhJoint& Child : Joint.Children)
		{
			AppendBvhJoint(Child, false, Depth + 1, Out, NumChannels);
		}
		if (Joint.Children.empty())
		{
			Out += Indent + "\tEnd Site\n" + Indent + "\t{\n" + Indent + "\t\tOFFSET 0.0 5.0 0.0\n" + Indent + "\t}\n";
		}
		Out += Indent + "}\n";
	}

	/** A take of two frames over the hierarchy under Root. */
	inline std::string Bvh(const FBvhJoint& Root)
	{
		std::string Out = "HIERARCHY\n";
		int NumChannels = 0;
		AppendBvhJoint(Root, true, 0, Out, NumChannels);
		Out += "MOTION\nFrames: 2\nFrame Time: 0.033333\n";
		for (int Frame = 0; Frame < 2; ++Frame)
		{
			for (int Channel = 0; Channel < NumChannels; ++Channel)
			{
				Out += Channel == 0 ? std::to_string(Frame) : " 0";
			}
			Out += "\n";
		}
		return Out;
	}

	inline std::string Base64(const std::string& Bytes)
	{
		static const char* const Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
		std::string Out;
		for (size_t Index = 0; Index < Bytes.size(); Index += 3)
		{
			uint32_t Group = uint32_t(uint8_t(Bytes[Index])) << 16;
			Group |= Index + 1 < Bytes.size() ? uint32_t(uint8_t(Bytes[Index + 1])) << 8 : 0;
			Group |= Index + 2 < Bytes.size() ? uint32_t(uint8_t(Bytes[Index + 2])) : 0;
			Out += Alphabet[(Group >> 18) & 63];
			Out += Alphabet[(Group >> 12) & 63];
			Out += Index + 1 < Bytes.size() ? Alphabet[(Group >> 6) & 63] : '=';
			Out += Index + 2 < Bytes.size() ? Alphabet[Group & 63] : '=';
		}
		return Out;
	}

	inline void AppendFloats(std::string& Out, std::initializer_list<float> Values)
	{
		for (float Value : Values)
		{
			char Bytes[sizeof(float)];
			std::memcpy(Bytes, &Value, sizeof(float));
			Out.append(Bytes, sizeof(float));
		}
	}

	/**
	 * The binary data every test glTF shares: a triangle (accessor 0) whose vertices all follow joint 0
	 * of their skin (accessors 1 and 2), and eight identity inverse bind matrices (accessor 3).
	 */
	inline std::string GltfBuffer()
	{
		std::string Out;
		AppendFloats(Out, { 0, 0, 0, 1, 0, 0, 0, 1, 0 });
		Out.append(12, '\0');
		for (int Vertex = 0; Vertex < 3; ++Vertex)
		{
			AppendFloats(Out, { 1, 0, 0, 0 });
		}
		for (int Matrix = 0; Matrix < 8; ++Matrix)
		{
			AppendFloats(Out, { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 });
		}
		return Out;
	}

	/** How a glTF document reaches its binary data. */
	enum class EGltfBuffer
	{
		/** A base64 data URI inside the document. */
		Embedded,
		/** A file named by BufferUri. */
		External,
		/** The GLB container's binary chunk. */
		GlbChunk,
	};

	/**
	 * A glTF document whose scene lists SceneNodes and whose nodes and skins are the JSON arrays given.
	 * Mesh 0 is the skinned triangle; camera 0 a perspective camera.
	 */
	inline std::string GltfJson(const std::string& SceneNodes, const std::string& Nodes, const std::string& Skins, EGltfBuffer Buffer = EGltfBuffer::Embedded, const std::string& BufferUri = std::string())
	{
		const std::string Data = GltfBuffer();
		std::string BufferJson = "{\"byteLength\":" + std::to_string(Data.size());
		if (Buffer == EGltfBuffer::Embedded)
		{
			BufferJson += ",\"uri\":\"data:application/octet-stream;base64," + Base64(Data) + "\"";
		}
		else if (Buffer == EGltfBuffer::External)
		{
			BufferJson += ",\"uri\":\"" + BufferUri + "\"";
		}
		BufferJson += "}";
		return "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":" + SceneNodes + "}],\"nodes\":" + Nodes + (Skins.empty() ? std::string() : ",\"skins\":" + Skins) + ",\"cameras\":[{\"type\":\"perspective\",\"perspective\":{\"yfov\":1.0,\"znear\":0.1}}]"
																																														 ",\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0,\"JOINTS_0\":1,\"WEIGHTS_0\":2}}]}]"
																																														 ",\"buffers\":[" +
			   BufferJson + "]"
							",\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":36},{\"buffer\":0,\"byteOffset\":36,\"byteLength\":12},"
							"{\"buffer\":0,\"byteOffset\":48,\"byteLength\":48},{\"buffer\":0,\"byteOffset\":96,\"byteLength\":512}]"
							",\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":3,\"type\":\"VEC3\",\"min\":[0,0,0],\"max\":[1,1,0]},"
							"{\"bufferView\":1,\"componentType\":5121,\"count\":3,\"type\":\"VEC4\"},{\"bufferView\":2,\"componentType\":5126,\"count\":3,\"type\":\"VEC4\"},"
							"{\"bufferView\":3,\"componentType\":5126,\"count\":8,\"type\":\"MAT4\"}]}";
	}

	inline void AppendUint32(std::string& Out, uint32_t Value)
	{
		for (int Byte = 0; Byte < 4; ++Byte)
		{
			Out += char((Value >> (8 * Byte)) & 0xFF);
		}
	}

	/** The same document in the binary container: header, JSON chunk, binary chunk. */
	inline std::string Glb(const std::string& SceneNodes, const std::string& Nodes, const std::string& Skins)
	{
		std::string Json = GltfJson(SceneNodes, Nodes, Skins, EGltfBuffer::GlbChunk);
		Json.append((4 - Json.size() % 4) % 4, ' ');
		std::string Data = GltfBuffer();
		Data.append((4 - Data.size() % 4) % 4, '\0');
		std::string Out = "glTF";
		AppendUint32(Out, 2);
		AppendUint32(Out, uint32_t(12 + 8 + Json.size() + 8 + Data.size()));
		AppendUint32(Out, uint32_t(Json.size()));
		AppendUint32(Out, 0x4E4F534Au);
		Out += Json;
		AppendUint32(Out, uint32_t(Data.size()));
		AppendUint32(Out, 0x004E4942u);
		Out += Data;
		return Out;
	}

	/** An FBX model: a joint ("LimbNode"), a "Null" or a "Light", under the model with ParentId (0 for the scene). */
	struct FFbxModel
	{
		int Id;
		std::string Name;
		std::string Type;
		int ParentId;
		/** A skin cluster binds the joint to the mesh "Body": weighted, or empty (a joint no vertex follows). */
		enum EBinding
		{
			Unbound,
			Weighted,
			EmptyCluster,
		} Binding = Unbound;
		/** Lines for the model's Properties70 block. */
		std::string Properties;
	};

	/** An ASCII FBX 7.4 scene: the mesh "Body" at the top, skinned to the models' clusters. */
	inline std::string Fbx(const std::vector<FFbxModel>& Models)
	{
		const std::string Identity = "\t\tTransform: *16 {\n\t\t\ta: 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1\n\t\t}\n\t\tTransformLink: *16 {\n\t\t\ta: 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1\n\t\t}\n";
		std::string Objects = "\tGeometry: 10, \"Geometry::Body\", \"Mesh\" {\n\t\tVertices: *9 {\n\t\t\ta: 0,0,0,1,0,0,0,1,0\n\t\t}\n"
							  "\t\tPolygonVertexIndex: *3 {\n\t\t\ta: 0,1,-3\n\t\t}\n\t\tGeometryVersion: 124\n\t}\n"
							  "\tModel: 11, \"Model::Body\", \"Mesh\" {\n\t\tVersion: 232\n\t}\n"
							  "\tDeformer: 12, \"Deformer::\", \"Skin\" {\n\t\tVersion: 101\n\t}\n";
		std::string Connections = "\tC: \"OO\", 11, 0\n\tC: \"OO\", 10, 11\n\tC: \"OO\", 12, 10\n";
		for (const FFbxModel& Model : Models)
		{
			const std::string Id = std::to_string(Model.Id);
			Objects += "\tModel: " + Id + ", \"Model::" + Model.Name + "\", \"" + Model.Type + "\" {\n\t\tVersion: 232\n\t\tProperties70:  {\n" + Model.Properties + "\t\t}\n\t}\n";
			Connections += "\tC: \"OO\", " + Id + ", " + std::to_string(Model.ParentId) + "\n";
			if (Model.Type == "Light")
			{
				const std::string AttributeId = std::to_string(Model.Id + 100000);
				Objects += "\tNodeAttribute: " + AttributeId + ", \"NodeAttribute::" + Model.Name + "\", \"Light\" {\n\t\tProperties70:  {\n\t\t}\n\t}\n";
				Connections += "\tC: \"OO\", " + AttributeId + ", " + Id + "\n";
			}
			if (Model.Binding != FFbxModel::Unbound)
			{
				const std::string ClusterId = std::to_string(Model.Id + 200000);
				Objects += "\tDeformer: " + ClusterId + ", \"SubDeformer::\", \"Cluster\" {\n\t\tVersion: 100\n";
				if (Model.Binding == FFbxModel::Weighted)
				{
					Objects += "\t\tIndexes: *3 {\n\t\t\ta: 0,1,2\n\t\t}\n\t\tWeights: *3 {\n\t\t\ta: 1,1,1\n\t\t}\n";
				}
				Objects += Identity + "\t}\n";
				Connections += "\tC: \"OO\", " + ClusterId + ", 12\n\tC: \"OO\", " + Id + ", " + ClusterId + "\n";
			}
		}
		return "; FBX 7.4.0 project file\nFBXHeaderExtension:  {\n\tFBXHeaderVersion: 1003\n\tFBXVersion: 7400\n}\n"
			   "Objects:  {\n" +
			   Objects + "}\nConnections:  {\n" + Connections + "}\n";
	}

	/**
	 * A COLLADA document as Blender writes one: joints with document ids ("Armature_Hips") apart from
	 * their names, a skin controller that names its joints by sid, and the skinned mesh "Body".
	 */
	inline std::string ColladaSkinnedRig()
	{
		return R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
  <asset><unit name="meter" meter="1"/><up_axis>Z_UP</up_axis></asset>
  <library_geometries>
    <geometry id="Body-mesh" name="Body">
      <mesh>
        <source id="Body-mesh-positions">
          <float_array id="Body-mesh-positions-array" count="9">0 0 0 1 0 0 0 1 0</float_array>
          <technique_common>
            <accessor source="#Body-mesh-positions-array" count="3" stride="3">
              <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
            </accessor>
          </technique_common>
        </source>
        <vertices id="Body-mesh-vertices"><input semantic="POSITION" source="#Body-mesh-positions"/></vertices>
        <triangles count="1"><input semantic="VERTEX" source="#Body-mesh-vertices" offset="0"/><p>0 1 2</p></triangles>
      </mesh>
    </geometry>
  </library_geometries>
  <library_controllers>
    <controller id="Armature_Body-skin" name="Armature">
      <skin source="#Body-mesh">
        <bind_shape_matrix>1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</bind_shape_matrix>
        <source id="Armature_Body-skin-joints">
          <Name_array id="Armature_Body-skin-joints-array" count="2">Hips Spine</Name_array>
          <technique_common>
            <accessor source="#Armature_Body-skin-joints-array" count="2" stride="1"><param name="JOINT" type="name"/></accessor>
          </technique_common>
        </source>
        <source id="Armature_Body-skin-bind_poses">
          <float_array id="Armature_Body-skin-bind_poses-array" count="32">1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</float_array>
          <technique_common>
            <accessor source="#Armature_Body-skin-bind_poses-array" count="2" stride="16"><param name="TRANSFORM" type="float4x4"/></accessor>
          </technique_common>
        </source>
        <source id="Armature_Body-skin-weights">
          <float_array id="Armature_Body-skin-weights-array" count="1">1</float_array>
          <technique_common>
            <accessor source="#Armature_Body-skin-weights-array" count="1" stride="1"><param name="WEIGHT" type="float"/></accessor>
          </technique_common>
        </source>
        <joints>
          <input semantic="JOINT" source="#Armature_Body-skin-joints"/>
          <input semantic="INV_BIND_MATRIX" source="#Armature_Body-skin-bind_poses"/>
        </joints>
        <vertex_weights count="3">
          <input semantic="JOINT" source="#Armature_Body-skin-joints" offset="0"/>
          <input semantic="WEIGHT" source="#Armature_Body-skin-weights" offset="1"/>
          <vcount>1 1 1</vcount>
          <v>0 0 1 0 1 0</v>
        </vertex_weights>
      </skin>
    </controller>
  </library_controllers>
  <library_visual_scenes>
    <visual_scene id="Scene" name="Scene">
      <node id="Armature" name="Armature" type="NODE">
        <node id="Armature_Hips" name="Hips" sid="Hips" type="JOINT">
          <node id="Armature_Spine" name="Spine" sid="Spine" type="JOINT"/>
        </node>
      </node>
      <node id="Body" name="Body" type="NODE">
        <instance_controller url="#Armature_Body-skin">
          <skeleton>#Armature_Hips</skeleton>
        </instance_controller>
      </node>
    </visual_scene>
  </library_visual_scenes>
  <scene><instance_visual_scene url="#Scene"/></scene>
</COLLADA>
)";
	}

	/** A triangle and nothing else. */
	inline std::string ObjTriangle()
	{
		return "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
	}
}
